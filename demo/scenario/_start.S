; zefr demo: the title. The game starts here and every ending comes back here.
@TITLEMODE 1
@SEOFF
@CLRS 0
@BG BG_TITLE,#SLOWFADE
@MUSIC 1
@SLEEP #PAUSE
[C FD8]The Lighthouse Letter[C FFF]
@SELECT
{
<Begin the story
@JMP scene1
<Leave
@END
}
