; zefr demo, scene 2: the keeper's room, where the letter is read.
@TITLE The keeper's room
@CLRS 2
@BG BG_ROOM,11
@IF V10=2 @GO upstairs
They sat down on a driftwood log and broke the seal together.
@GO letter
:upstairs
The stairs were steep; the room at the top smelled of salt and old paper.
[SE SE_KNOCK]Something knocked at the door below.[W 600] Then, nothing.
:letter
!E35=1
!E36=1
!E37=1
; Where they look first is the player's click on the room (its map is in _MAP).
Where would a keeper leave an answer?
@CLICKMAP ROOM
{
<The window
!V11=1
The window looked out over the whole bay, its glass salted white.
<The desk
!V11=2
The desk drawer held a stub of candle and a box of dry matches.
<The clock
!V11=3
The clock's hands pointed at a quarter to nine, and stayed there.
}
@SPR #MINA1A,#TOBI1A,#QUICKFADE
【Tobi】
"Read it out loud."
@SPR #MINA1B,-,#QUICKFADE
【Mina】
"'To whoever finds this: the light still works. It only needs someone to ask it.'"
@SE SE_CHIME
@SHAKE 0,6,400
@MANPU SWEAT,1
The clock on the wall chimed, though its hands had not moved in years.
@SPR -,#TOBI1B,#QUICKFADE
【Tobi】
"Then let's ask it."
@JMP scene3
