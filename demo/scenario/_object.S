#RULE_ETC
; Manpu effects: each section is an effect a script starts on a line-up place.
; SWEAT: a drop appears at the temple, beside the face of the place's sprite, slides
; down as it fades in, then runs and stays until the sprite changes.
:SWEAT
TYPE:FACE
GRA:MP_SWEAT1,MP_SWEAT2
X84,Y-96,F0,P1,[8,Y+2,F+32,W1,],W30,P2,Y+4,H
;
; The battle at the cape: its banner at the start, on winning and on losing. Each holds the
; battle still while it shows, then lets it go on (or end).
:BATTLE_START
TYPE:ABS,DEVOTE
GRA:BT_START
X640,Y360,P1,W60
:BATTLE_WIN
TYPE:ABS,DEVOTE
GRA:BT_WIN
X640,Y360,P1,W60
:BATTLE_LOSE
TYPE:ABS,DEVOTE
GRA:BT_LOSE
X640,Y360,P1,W60
@END
