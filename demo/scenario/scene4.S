; zefr demo, scene 4: leaving from the title. On the path down from the cape the shade of the old
; lighthouse rises; Mina may drive it off with the lantern (the battle at the cape, in
; mapctrl) or slip away. The battle leaves its result in V100: 1 won, 2 lost.
@TITLE The path down
!E39=1
!E40=1
!E41=1
@BG BG_CAPE,#SLOWFADE
On the path down from the cape, a shade rose out of the dark water.
@SELECT
{
<Drive it off with the lantern
@MAP CAPE
<Slip away quietly
@END
}
@BG BG_CAPE,#QUICKFADE
@IF V100=1 @GO won
The shade drove Mina back up the path, then sank into the sea without a sound.
@END
:won
The shade broke apart into sea mist, and the path down to the village lay open.
@END
