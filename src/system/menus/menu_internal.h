// What the menus' files share: the canvas, opening, and each menu's hover and press.
#pragma once

#include <string>
#include <string_view>

#include "system/menus/system_menus.h"

namespace zefr {

// GBK text as Shift-JIS for the message font.
std::string gbk_as_sjis(std::string_view gbk);

// Marks `kind` open: the window menu is switched off and the hover starts from nothing.
void menu_opens(Engine& e, int kind);
// Replaces the open menu's canvas and its drawable.
void set_menu_canvas(Engine& e, Image canvas);

void open_popup(Engine& e);
void open_bar(Engine& e);
void open_side_menu(Engine& e);
bool pointer_at_top(const Engine& e);
bool pointer_in_side_area(const Engine& e);

void popup_hover(Engine& e);
void bar_hover(Engine& e);
void side_hover(Engine& e);
MenuChoice popup_press(Engine& e, int buttons);
MenuChoice bar_press(Engine& e, int buttons);
void side_press(Engine& e, int buttons);
MenuChoice side_release(Engine& e);
void draw_side_menu(Engine& e);

}  // namespace zefr
