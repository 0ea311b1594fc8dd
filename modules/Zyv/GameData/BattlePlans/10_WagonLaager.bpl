UID = 10
Name = Wagon Laager
Kind = 0
Text = The wagons are drawn into a ring; only a hill ambush can follow from it.
ImageSmall = bp_laager_s.png
ImageMedium = bp_laager_m.png
Background = 140|120|90|255
AIModChancePostureDef = 25
