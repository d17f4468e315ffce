@SPR A,-,C,5
@SET_SPR X,1,,3
@SYNC 500,T,n,1,2
@OBJ V1,2,S3,4
@FLAGSET2 V,1,2,3
@CJMP
{
	<a
{
}
}
}
{