// Opcode bindings by subsystem: each group lives beside the handlers that carry its commands
// out, and the opcode table reads them all.
#pragma once

#include <cstdint>
#include <span>

#include "core/opcodes.h"

namespace zefr {

struct OpcodeBinding {
  uint8_t opcode;
  OpcodeHandler handler;
};

std::span<const OpcodeBinding> graphics_opcode_bindings();       // opcodes_graphics.cpp
std::span<const OpcodeBinding> sound_opcode_bindings();          // opcodes_sound.cpp
std::span<const OpcodeBinding> message_opcode_bindings();        // opcodes_message.cpp
std::span<const OpcodeBinding> window_opcode_bindings();         // opcodes_window.cpp
std::span<const OpcodeBinding> system_opcode_bindings();         // opcodes_system.cpp
std::span<const OpcodeBinding> save_opcode_bindings();           // opcodes_save.cpp
std::span<const OpcodeBinding> roll_and_tree_opcode_bindings();  // opcodes_roll_tree.cpp
std::span<const OpcodeBinding> gallery_opcode_bindings();        // opcodes_gallery.cpp
std::span<const OpcodeBinding> battle_opcode_bindings();         // opcodes_battle.cpp

}  // namespace zefr
