; zefr demo, scene 1: the shore in the morning. Mina shows Tobi the letter.
@GAMEINIT
; In play from here on: the pages read are kept for the backlog.
@TITLEMODE 0
@SAVECTRL 0
@TITLE The shore
@MUSIC 2
@BG BG_SHORE,#SLOWFADE
@SELOOP SE_WAVE,1
The tide was out, and the sand still held the cold of the night.
Up on the cape, the old lighthouse stood where it always had, dark and patient.
@SPR #MINA1A,#QUICKFADE
【Mina】
"Tobi! Over here! You came after all."
@SPR #MINA1A,#TOBI1A,#QUICKFADE
; The chapter chart: chapter 1, its route and its first scene are reached.
!E30=1
!E31=1
!E32=1
【Tobi】
"You said it was important.[W 400] You said it three times."
【Mina】
"Because it is. Look what the tide left at my door this morning."
She held up an envelope, its wax seal stamped with a tiny lighthouse.
@SPR #MINA1B,-,#QUICKFADE
【Mina】
"It's addressed to [C FD8]the keeper[C FFF]. Nobody has kept that light in thirty years."
【Tobi】
"So what do we do with it?"
; The player decides where the letter is read (V10: 1 the beach, 2 the lighthouse); the two
; branches meet again before the next scene.
@SELECT
{
<Read it here on the beach
!V10=1
!E33=1
【Mina】
"Let's open it right here, with the sea listening."
<Take it up to the lighthouse
!V10=2
!E34=1
【Mina】
"Let's take it up to the lighthouse first."
}
@SEOFF 1
@JMP scene2
