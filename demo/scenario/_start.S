; zefr demo: the title. The game starts here and every ending comes back here.
@TITLEMODE 1
@SEOFF
@CLRS 0
; The opening movie, whatever movie type the player chose (the choice is kept).
!V90=G52
!G52=2
@ANIM INTRO
!G52=V90
@BG BG_TITLE,#SLOWFADE
@MUSIC 1
[C FD8]The Lighthouse Letter[C FFF]
@SELECT
{
<Begin the story
@JMP scene1
<(E20=1)Extras
@JMP extras
<Leave
@JMP scene4
}
