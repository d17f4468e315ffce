; zefr demo: where the return to the title from the menus leads.
@JMP _start
