UID = 0
Name = Hold the Line
Kind = 0
Text = Every company keeps its place and answers fire with fire.
ImageSmall = bp_hold_s.png
ImageMedium = bp_hold_m.png
Background = 120|120|150|255
