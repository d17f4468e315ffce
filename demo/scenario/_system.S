#RULE_ETC
; zefr demo: settings of the system screens. The backlog screen's BACK button (x1, y1, x2, y2).
BLOG_EXIT:1140,30,1240,62
