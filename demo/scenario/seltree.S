#RULE_ETC
; zefr demo: the chapter chart. Three chapters of the story, each with its route and scenes;
; the scenes set their flags as the story reaches them (E30 to E41), and the chart masks what
; is still ahead. A scene node starts its scene as a replay.
EXIT:1080,650,1220,690
DESC1:20,12,28,20,48,20,0,0,0,0,0,0,0,0,0
DESC2:20,24,28,0,0,0,0,0,0,0,0,0,0,0,0
DESC3:20,12,28,20,48,20,0,0,0,0,0,0,0,0,0
●30,120,140,Chapter 1\NThe shore,TREE_CH1
○31,120,140,The letter,TREE_RT1
・32,120,140,Mina and Tobi\NOn the shore,scene1,THM_SHORE,700,140
・33,120,250,Read on the beach\NThe first choice,scene2,THM_ROOM,700,360
・34,120,360,Up the lighthouse\NThe other way,scene2.upstairs
●35,120,250,Chapter 2\NThe lighthouse,TREE_CH2
○36,120,140,The keeper,TREE_RT2
・37,120,140,The keeper's room\NWhere the answer is,scene2.letter,THM_ROOM,700,140
・38,120,250,Night\NThe lamp is lit,scene3,THM_NIGHT,700,360
●39,120,360,Chapter 3\NThe path down,TREE_CH3
○40,120,140,The shade,TREE_RT3
・41,120,140,The shade on the path\NThe battle at the cape,scene4,THM_DAWN,700,140
