[setup]
id=AB12CD34EF
[driver]
d1=CITY
d2="VIA, PARK"
[sign0T]
@1,1=,12
@1,2=p, CENTRAL 
@1,4=p,VIA
@2,5=x,FIVE
[SIGN1t]
@1,3=THREE
