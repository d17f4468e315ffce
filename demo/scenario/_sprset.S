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
