#RULE_SPR
; Characters as composites: a body with a mouth laid over it. #MINA1A is Mina,
; body 1, plain mouth; #MINA1B the same body smiling.
PREFIX:MINA,CH_MINA_
{
BODY:1,BODY
FACE:A,PLAIN,178,244
FACE:B,SMILE,178,244
}
PREFIX:TOBI,CH_TOBI_
{
BODY:1,BODY
FACE:A,PLAIN,178,244
FACE:B,SMILE,178,244
}
; Faces beside the message window: the head alone, with the same mouths
; (#FMINA1A, #FMINA1B, #FTOBI1A, #FTOBI1B).
PREFIX:FMINA,CH_MINA_
{
BODY:1,FACE
FACE:A,PLAIN,88,188
FACE:B,SMILE,88,188
}
PREFIX:FTOBI,CH_TOBI_
{
BODY:1,FACE
FACE:A,PLAIN,88,188
FACE:B,SMILE,88,188
}
