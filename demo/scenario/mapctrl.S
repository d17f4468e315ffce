#RULE_ETC
; The battle at the cape. The screen is the demo's 1280 x 720; the battle's own parts keep
; their places (bars along the top, the gauge at the left, the name plates below the bars).
; Lanes from y 130, 70 apart; the shade's lights start at x 860 and reach Mina left of x 200.
:COMMON
HP:100
CHG_MAX:100
POW:12
BULLET:200,860,130,70
BTN_GD:20,640,100,70
BTN_ATK:100,70,640,300,410,520
BTN_SP:640,640,100,70
BLOCKER:0,0,4,0
BLOCKER_CHARGE:48,24,44,0,0
CHG_ERASE:15
ENEMY_RECT:940,120,1260,620
CHG_RECT:0,200,70,640
;
; The shade: slow lights along the lanes, a weaving one, a strong one and a trap that must be
; let through; at two thirds of its strength it sends them faster.
:CAPE
BG:BG_CAPE
CHR_L:#MINA1A,0
CHR_R:BT_SHADE,0
CHR_OFS_L:-40,440
CHR_OFS_R:700,150
NAME:Shade
NAME2:Mina
HP:300
POW:20
START:800
PLAY_ATK_TYPE:1
ATK:600,3,5,0,1,0,0
ATK:600,1,5,0,1,0,0
ATK:600,5,4,0,2,0,0
ATK:900,0,0,0,0,0,0
LOOP
ATK:600,2,6,0,1,1,0
ATK:600,4,5,0,1,5,0
ATK:600,6,6,0,1,0,0
BERSERK:200
ATK:400,1,8,0,1,0,0
ATK:400,5,8,0,2,0,0
ATK:400,3,8,0,1,2,0
SP_ATK:1,30,30,40,1,
SP_ATK:2,50,40,25,90,
SP_ATK:6,70,60,30,1,
SP_ATK:4,0,0,40,1,
PENALTY:5
