; zefr demo: text macros shared by every script. This first line is never read.
; A macro line is its name, a tab and its value; the value holds no blank.
#PAUSE	700
#SLOWFADE	1000
#QUICKFADE	2
