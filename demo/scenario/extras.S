; zefr demo: the extras, offered at the title once the story has been read to its end.
@BG BG_TITLE,#QUICKFADE
@SELECT
{
<Picture gallery
@VIEWER 1
@JMP extras
<Music room
@VIEWER 2
@JMP extras
<Character viewer
@VIEWER 3
@JMP extras
<Chapter chart
@SELTREE
@JMP extras
<Back to the title
@JMP _start
}
