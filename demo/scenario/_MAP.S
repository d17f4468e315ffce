#RULE_ETC
; The click maps of the demo. The keeper's room: the room itself, lit spot by spot from
; MAP_ROOM_LIT; the window and the clock fade out slowly when the pointer leaves them.
:ROOM
TYPE:0
GRA:BG_ROOM,MAP_ROOM_LIT
*,450,80,830,370
0,110,330,430,500
*,880,220,1040,380
