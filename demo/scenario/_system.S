#RULE_ETC
; zefr demo: settings of the system screens. The backlog screen's BACK button (x1, y1, x2, y2).
BLOG_EXIT:1140,30,1240,62
; The configuration screen's voice page, behind its VOICES button (FILTER_PAGE, which is BACK on
; the voice page): Mina's and Tobi's voices, each with PLAY and MUTE buttons (w, h, then the
; offsets of each from the row) and a volume slider (w, h, offset), rows at (x, y).
FILTER_PAGE:260,410,420,450
FILTER_BUTTON:70,32,160,0,240,0
FILTER_VOLUME:280,24,340,4
FLT00:MINA,80,80,255
FLT01:TOBI,80,140,255
