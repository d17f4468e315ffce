; zefr demo, scene 3: night at the cape, and the ending.
@TITLE The light
!E38=1
@CLRS 2
@BG BG_NIGHT,17
@SPR #MINA1B,#TOBI1A,#QUICKFADE
They climbed to the lamp room as the sun went down.
; Mina's face beside the window while she speaks: smiling, then her mouth closes
; 1.2 s into her voice.
@FACE #FMINA1B
@CV MINA001
@SYNC 1200,F,#FMINA1A
【Mina】
"Tobi! Look. The light is on again, after all these years."
@UNTIL CV
@FACE
@SPR #MINA1B,#TOBI1B,#QUICKFADE
Out across the water, for the first time in thirty years, a beam swept the dark sea.
And somewhere far away, a ship turned toward home.
@CLRS #SLOWFADE
@WIN_CLOSE 600
@MUSIC -30
@SLEEP 2000
@WIN_OPEN 600
[C FD8]THE END[C FFF] - thank you for playing the zefr demo.
; The staff roll over the night and the shore. The game is cleared first, so a click runs the
; roll fast.
@GAMECLR
@ROLLMODE 1,640,700,40
@BG BG_NIGHT
THE LIGHTHOUSE LETTER

a zefr demo

Story, pictures and sounds
made from scratch for zefr
@BG BG_SHORE
Mina and Tobi

Thank you for playing
@ROLLMODE 0
; The story has been read to its end: the title offers the extras from now on.
!E20=1
@JMP _start
