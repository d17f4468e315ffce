; zefr demo, scene 3: night at the cape, and the ending.
@TITLE The light
@CLRS 2
@BG BG_NIGHT,17
@SPR CH_MINA_B,CH_TOBI_A,#QUICKFADE
They climbed to the lamp room as the sun went down.
@CV MINA001
【Mina】
"Tobi! Look. The light is on again, after all these years."
@UNTIL CV
@SPR CH_MINA_B,CH_TOBI_B,#QUICKFADE
Out across the water, for the first time in thirty years, a beam swept the dark sea.
And somewhere far away, a ship turned toward home.
@CLRS #SLOWFADE
@WIN_CLOSE 600
@MUSIC -30
@SLEEP 2000
@WIN_OPEN 600
[C FD8]THE END[C FFF] - thank you for playing the zefr demo.
@JMP _start
