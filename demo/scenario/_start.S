; zefr demo: the title. The game starts here and every ending comes back here.
@SEOFF
@CLRS 0
@BG BG_TITLE,#SLOWFADE
@MUSIC 1
@SLEEP #PAUSE
@SELECT
{
<Begin the story
@JMP scene1
<Leave the lighthouse
@EXITGAME
}
@JMP _start
