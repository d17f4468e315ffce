#RULE_ETC
; Manpu effects: each section is an effect a script starts on a line-up place.
; SWEAT: a drop appears at the temple, beside the face of the place's sprite, slides
; down as it fades in, then runs and stays until the sprite changes.
:SWEAT
TYPE:FACE
GRA:MP_SWEAT1,MP_SWEAT2
X84,Y-96,F0,P1,[8,Y+2,F+32,W1,],W30,P2,Y+4,H
@END
