// The structures catalogue: forty merchandise icons filter the player's
// production sites, listed ten a page with their picture, switch, names,
// two upgrade choices, seven inputs, seven outputs and margin. Nothing is
// bound to the data set: the window sets every widget itself.
object GUIStructuresInfoWin: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIStructuresInfoWin'
  ClientHeight = 500
  ClientWidth = 800
  object lbStructuresList: TOrbLabelD
    Left = 16
    Top = 8
    Width = 500
    Height = 20
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object botMer1: TOrbButtonD
    Left = 16
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer2: TOrbButtonD
    Left = 44
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer3: TOrbButtonD
    Left = 72
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer4: TOrbButtonD
    Left = 100
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer5: TOrbButtonD
    Left = 128
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer6: TOrbButtonD
    Left = 156
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer7: TOrbButtonD
    Left = 184
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer8: TOrbButtonD
    Left = 212
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer9: TOrbButtonD
    Left = 240
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer10: TOrbButtonD
    Left = 268
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer11: TOrbButtonD
    Left = 296
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer12: TOrbButtonD
    Left = 324
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer13: TOrbButtonD
    Left = 352
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer14: TOrbButtonD
    Left = 380
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer15: TOrbButtonD
    Left = 408
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer16: TOrbButtonD
    Left = 436
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer17: TOrbButtonD
    Left = 464
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer18: TOrbButtonD
    Left = 492
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer19: TOrbButtonD
    Left = 520
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer20: TOrbButtonD
    Left = 548
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer21: TOrbButtonD
    Left = 16
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer22: TOrbButtonD
    Left = 44
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer23: TOrbButtonD
    Left = 72
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer24: TOrbButtonD
    Left = 100
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer25: TOrbButtonD
    Left = 128
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer26: TOrbButtonD
    Left = 156
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer27: TOrbButtonD
    Left = 184
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer28: TOrbButtonD
    Left = 212
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer29: TOrbButtonD
    Left = 240
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer30: TOrbButtonD
    Left = 268
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer31: TOrbButtonD
    Left = 296
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer32: TOrbButtonD
    Left = 324
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer33: TOrbButtonD
    Left = 352
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer34: TOrbButtonD
    Left = 380
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer35: TOrbButtonD
    Left = 408
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer36: TOrbButtonD
    Left = 436
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer37: TOrbButtonD
    Left = 464
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer38: TOrbButtonD
    Left = 492
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer39: TOrbButtonD
    Left = 520
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer40: TOrbButtonD
    Left = 548
    Top = 62
    Width = 24
    Height = 24
  end
  object butFilterInput: TOrbButtonD
    Left = 580
    Top = 34
    Width = 24
    Height = 24
  end
  object butFilterOutput: TOrbButtonD
    Left = 580
    Top = 62
    Width = 24
    Height = 24
  end
  object butSelectAll: TOrbButtonD
    Left = 620
    Top = 34
    Width = 80
    Height = 24
    DefaultImage = 'GUIStructuresInfoWin_All.png'
  end
  object butSelectNone: TOrbButtonD
    Left = 620
    Top = 62
    Width = 80
    Height = 24
    DefaultImage = 'GUIStructuresInfoWin_None.png'
  end
  object imgStructure_Image1: TOrbButtonD
    Left = 16
    Top = 96
    Width = 36
    Height = 36
  end
  object butStructure_ActiveButton1: TOrbButtonD
    Left = 60
    Top = 96
    Width = 18
    Height = 18
  end
  object butStructure_ActiveSwitcher1: TOrbButtonD
    Left = 60
    Top = 114
    Width = 18
    Height = 18
  end
  object lbStructure_Name1: TOrbLabelD
    Left = 84
    Top = 96
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Family1: TOrbLabelD
    Left = 84
    Top = 108
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Location1: TOrbLabelD
    Left = 84
    Top = 120
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object butStructure_Upgrade11: TOrbButtonD
    Left = 228
    Top = 96
    Width = 18
    Height = 18
  end
  object butStructure_Upgrade12: TOrbButtonD
    Left = 228
    Top = 114
    Width = 18
    Height = 18
  end
  object imgStructure_MerInput11: TOrbImageD
    Left = 252
    Top = 102
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput12: TOrbImageD
    Left = 278
    Top = 102
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput13: TOrbImageD
    Left = 304
    Top = 102
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput14: TOrbImageD
    Left = 330
    Top = 102
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput15: TOrbImageD
    Left = 356
    Top = 102
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput16: TOrbImageD
    Left = 382
    Top = 102
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput17: TOrbImageD
    Left = 408
    Top = 102
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput11: TOrbImageD
    Left = 440
    Top = 102
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput12: TOrbImageD
    Left = 466
    Top = 102
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput13: TOrbImageD
    Left = 492
    Top = 102
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput14: TOrbImageD
    Left = 518
    Top = 102
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput15: TOrbImageD
    Left = 544
    Top = 102
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput16: TOrbImageD
    Left = 570
    Top = 102
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput17: TOrbImageD
    Left = 596
    Top = 102
    Width = 24
    Height = 24
  end
  object lbStructure_TotMargin1: TOrbLabelD
    Left = 630
    Top = 106
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgStructure_Image2: TOrbButtonD
    Left = 16
    Top = 136
    Width = 36
    Height = 36
  end
  object butStructure_ActiveButton2: TOrbButtonD
    Left = 60
    Top = 136
    Width = 18
    Height = 18
  end
  object butStructure_ActiveSwitcher2: TOrbButtonD
    Left = 60
    Top = 154
    Width = 18
    Height = 18
  end
  object lbStructure_Name2: TOrbLabelD
    Left = 84
    Top = 136
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Family2: TOrbLabelD
    Left = 84
    Top = 148
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Location2: TOrbLabelD
    Left = 84
    Top = 160
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object butStructure_Upgrade21: TOrbButtonD
    Left = 228
    Top = 136
    Width = 18
    Height = 18
  end
  object butStructure_Upgrade22: TOrbButtonD
    Left = 228
    Top = 154
    Width = 18
    Height = 18
  end
  object imgStructure_MerInput21: TOrbImageD
    Left = 252
    Top = 142
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput22: TOrbImageD
    Left = 278
    Top = 142
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput23: TOrbImageD
    Left = 304
    Top = 142
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput24: TOrbImageD
    Left = 330
    Top = 142
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput25: TOrbImageD
    Left = 356
    Top = 142
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput26: TOrbImageD
    Left = 382
    Top = 142
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput27: TOrbImageD
    Left = 408
    Top = 142
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput21: TOrbImageD
    Left = 440
    Top = 142
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput22: TOrbImageD
    Left = 466
    Top = 142
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput23: TOrbImageD
    Left = 492
    Top = 142
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput24: TOrbImageD
    Left = 518
    Top = 142
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput25: TOrbImageD
    Left = 544
    Top = 142
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput26: TOrbImageD
    Left = 570
    Top = 142
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput27: TOrbImageD
    Left = 596
    Top = 142
    Width = 24
    Height = 24
  end
  object lbStructure_TotMargin2: TOrbLabelD
    Left = 630
    Top = 146
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgStructure_Image3: TOrbButtonD
    Left = 16
    Top = 176
    Width = 36
    Height = 36
  end
  object butStructure_ActiveButton3: TOrbButtonD
    Left = 60
    Top = 176
    Width = 18
    Height = 18
  end
  object butStructure_ActiveSwitcher3: TOrbButtonD
    Left = 60
    Top = 194
    Width = 18
    Height = 18
  end
  object lbStructure_Name3: TOrbLabelD
    Left = 84
    Top = 176
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Family3: TOrbLabelD
    Left = 84
    Top = 188
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Location3: TOrbLabelD
    Left = 84
    Top = 200
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object butStructure_Upgrade31: TOrbButtonD
    Left = 228
    Top = 176
    Width = 18
    Height = 18
  end
  object butStructure_Upgrade32: TOrbButtonD
    Left = 228
    Top = 194
    Width = 18
    Height = 18
  end
  object imgStructure_MerInput31: TOrbImageD
    Left = 252
    Top = 182
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput32: TOrbImageD
    Left = 278
    Top = 182
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput33: TOrbImageD
    Left = 304
    Top = 182
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput34: TOrbImageD
    Left = 330
    Top = 182
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput35: TOrbImageD
    Left = 356
    Top = 182
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput36: TOrbImageD
    Left = 382
    Top = 182
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput37: TOrbImageD
    Left = 408
    Top = 182
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput31: TOrbImageD
    Left = 440
    Top = 182
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput32: TOrbImageD
    Left = 466
    Top = 182
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput33: TOrbImageD
    Left = 492
    Top = 182
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput34: TOrbImageD
    Left = 518
    Top = 182
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput35: TOrbImageD
    Left = 544
    Top = 182
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput36: TOrbImageD
    Left = 570
    Top = 182
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput37: TOrbImageD
    Left = 596
    Top = 182
    Width = 24
    Height = 24
  end
  object lbStructure_TotMargin3: TOrbLabelD
    Left = 630
    Top = 186
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgStructure_Image4: TOrbButtonD
    Left = 16
    Top = 216
    Width = 36
    Height = 36
  end
  object butStructure_ActiveButton4: TOrbButtonD
    Left = 60
    Top = 216
    Width = 18
    Height = 18
  end
  object butStructure_ActiveSwitcher4: TOrbButtonD
    Left = 60
    Top = 234
    Width = 18
    Height = 18
  end
  object lbStructure_Name4: TOrbLabelD
    Left = 84
    Top = 216
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Family4: TOrbLabelD
    Left = 84
    Top = 228
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Location4: TOrbLabelD
    Left = 84
    Top = 240
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object butStructure_Upgrade41: TOrbButtonD
    Left = 228
    Top = 216
    Width = 18
    Height = 18
  end
  object butStructure_Upgrade42: TOrbButtonD
    Left = 228
    Top = 234
    Width = 18
    Height = 18
  end
  object imgStructure_MerInput41: TOrbImageD
    Left = 252
    Top = 222
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput42: TOrbImageD
    Left = 278
    Top = 222
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput43: TOrbImageD
    Left = 304
    Top = 222
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput44: TOrbImageD
    Left = 330
    Top = 222
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput45: TOrbImageD
    Left = 356
    Top = 222
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput46: TOrbImageD
    Left = 382
    Top = 222
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput47: TOrbImageD
    Left = 408
    Top = 222
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput41: TOrbImageD
    Left = 440
    Top = 222
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput42: TOrbImageD
    Left = 466
    Top = 222
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput43: TOrbImageD
    Left = 492
    Top = 222
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput44: TOrbImageD
    Left = 518
    Top = 222
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput45: TOrbImageD
    Left = 544
    Top = 222
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput46: TOrbImageD
    Left = 570
    Top = 222
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput47: TOrbImageD
    Left = 596
    Top = 222
    Width = 24
    Height = 24
  end
  object lbStructure_TotMargin4: TOrbLabelD
    Left = 630
    Top = 226
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgStructure_Image5: TOrbButtonD
    Left = 16
    Top = 256
    Width = 36
    Height = 36
  end
  object butStructure_ActiveButton5: TOrbButtonD
    Left = 60
    Top = 256
    Width = 18
    Height = 18
  end
  object butStructure_ActiveSwitcher5: TOrbButtonD
    Left = 60
    Top = 274
    Width = 18
    Height = 18
  end
  object lbStructure_Name5: TOrbLabelD
    Left = 84
    Top = 256
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Family5: TOrbLabelD
    Left = 84
    Top = 268
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Location5: TOrbLabelD
    Left = 84
    Top = 280
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object butStructure_Upgrade51: TOrbButtonD
    Left = 228
    Top = 256
    Width = 18
    Height = 18
  end
  object butStructure_Upgrade52: TOrbButtonD
    Left = 228
    Top = 274
    Width = 18
    Height = 18
  end
  object imgStructure_MerInput51: TOrbImageD
    Left = 252
    Top = 262
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput52: TOrbImageD
    Left = 278
    Top = 262
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput53: TOrbImageD
    Left = 304
    Top = 262
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput54: TOrbImageD
    Left = 330
    Top = 262
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput55: TOrbImageD
    Left = 356
    Top = 262
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput56: TOrbImageD
    Left = 382
    Top = 262
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput57: TOrbImageD
    Left = 408
    Top = 262
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput51: TOrbImageD
    Left = 440
    Top = 262
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput52: TOrbImageD
    Left = 466
    Top = 262
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput53: TOrbImageD
    Left = 492
    Top = 262
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput54: TOrbImageD
    Left = 518
    Top = 262
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput55: TOrbImageD
    Left = 544
    Top = 262
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput56: TOrbImageD
    Left = 570
    Top = 262
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput57: TOrbImageD
    Left = 596
    Top = 262
    Width = 24
    Height = 24
  end
  object lbStructure_TotMargin5: TOrbLabelD
    Left = 630
    Top = 266
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgStructure_Image6: TOrbButtonD
    Left = 16
    Top = 296
    Width = 36
    Height = 36
  end
  object butStructure_ActiveButton6: TOrbButtonD
    Left = 60
    Top = 296
    Width = 18
    Height = 18
  end
  object butStructure_ActiveSwitcher6: TOrbButtonD
    Left = 60
    Top = 314
    Width = 18
    Height = 18
  end
  object lbStructure_Name6: TOrbLabelD
    Left = 84
    Top = 296
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Family6: TOrbLabelD
    Left = 84
    Top = 308
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Location6: TOrbLabelD
    Left = 84
    Top = 320
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object butStructure_Upgrade61: TOrbButtonD
    Left = 228
    Top = 296
    Width = 18
    Height = 18
  end
  object butStructure_Upgrade62: TOrbButtonD
    Left = 228
    Top = 314
    Width = 18
    Height = 18
  end
  object imgStructure_MerInput61: TOrbImageD
    Left = 252
    Top = 302
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput62: TOrbImageD
    Left = 278
    Top = 302
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput63: TOrbImageD
    Left = 304
    Top = 302
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput64: TOrbImageD
    Left = 330
    Top = 302
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput65: TOrbImageD
    Left = 356
    Top = 302
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput66: TOrbImageD
    Left = 382
    Top = 302
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput67: TOrbImageD
    Left = 408
    Top = 302
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput61: TOrbImageD
    Left = 440
    Top = 302
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput62: TOrbImageD
    Left = 466
    Top = 302
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput63: TOrbImageD
    Left = 492
    Top = 302
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput64: TOrbImageD
    Left = 518
    Top = 302
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput65: TOrbImageD
    Left = 544
    Top = 302
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput66: TOrbImageD
    Left = 570
    Top = 302
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput67: TOrbImageD
    Left = 596
    Top = 302
    Width = 24
    Height = 24
  end
  object lbStructure_TotMargin6: TOrbLabelD
    Left = 630
    Top = 306
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgStructure_Image7: TOrbButtonD
    Left = 16
    Top = 336
    Width = 36
    Height = 36
  end
  object butStructure_ActiveButton7: TOrbButtonD
    Left = 60
    Top = 336
    Width = 18
    Height = 18
  end
  object butStructure_ActiveSwitcher7: TOrbButtonD
    Left = 60
    Top = 354
    Width = 18
    Height = 18
  end
  object lbStructure_Name7: TOrbLabelD
    Left = 84
    Top = 336
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Family7: TOrbLabelD
    Left = 84
    Top = 348
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Location7: TOrbLabelD
    Left = 84
    Top = 360
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object butStructure_Upgrade71: TOrbButtonD
    Left = 228
    Top = 336
    Width = 18
    Height = 18
  end
  object butStructure_Upgrade72: TOrbButtonD
    Left = 228
    Top = 354
    Width = 18
    Height = 18
  end
  object imgStructure_MerInput71: TOrbImageD
    Left = 252
    Top = 342
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput72: TOrbImageD
    Left = 278
    Top = 342
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput73: TOrbImageD
    Left = 304
    Top = 342
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput74: TOrbImageD
    Left = 330
    Top = 342
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput75: TOrbImageD
    Left = 356
    Top = 342
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput76: TOrbImageD
    Left = 382
    Top = 342
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput77: TOrbImageD
    Left = 408
    Top = 342
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput71: TOrbImageD
    Left = 440
    Top = 342
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput72: TOrbImageD
    Left = 466
    Top = 342
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput73: TOrbImageD
    Left = 492
    Top = 342
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput74: TOrbImageD
    Left = 518
    Top = 342
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput75: TOrbImageD
    Left = 544
    Top = 342
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput76: TOrbImageD
    Left = 570
    Top = 342
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput77: TOrbImageD
    Left = 596
    Top = 342
    Width = 24
    Height = 24
  end
  object lbStructure_TotMargin7: TOrbLabelD
    Left = 630
    Top = 346
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgStructure_Image8: TOrbButtonD
    Left = 16
    Top = 376
    Width = 36
    Height = 36
  end
  object butStructure_ActiveButton8: TOrbButtonD
    Left = 60
    Top = 376
    Width = 18
    Height = 18
  end
  object butStructure_ActiveSwitcher8: TOrbButtonD
    Left = 60
    Top = 394
    Width = 18
    Height = 18
  end
  object lbStructure_Name8: TOrbLabelD
    Left = 84
    Top = 376
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Family8: TOrbLabelD
    Left = 84
    Top = 388
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Location8: TOrbLabelD
    Left = 84
    Top = 400
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object butStructure_Upgrade81: TOrbButtonD
    Left = 228
    Top = 376
    Width = 18
    Height = 18
  end
  object butStructure_Upgrade82: TOrbButtonD
    Left = 228
    Top = 394
    Width = 18
    Height = 18
  end
  object imgStructure_MerInput81: TOrbImageD
    Left = 252
    Top = 382
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput82: TOrbImageD
    Left = 278
    Top = 382
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput83: TOrbImageD
    Left = 304
    Top = 382
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput84: TOrbImageD
    Left = 330
    Top = 382
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput85: TOrbImageD
    Left = 356
    Top = 382
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput86: TOrbImageD
    Left = 382
    Top = 382
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput87: TOrbImageD
    Left = 408
    Top = 382
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput81: TOrbImageD
    Left = 440
    Top = 382
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput82: TOrbImageD
    Left = 466
    Top = 382
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput83: TOrbImageD
    Left = 492
    Top = 382
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput84: TOrbImageD
    Left = 518
    Top = 382
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput85: TOrbImageD
    Left = 544
    Top = 382
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput86: TOrbImageD
    Left = 570
    Top = 382
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput87: TOrbImageD
    Left = 596
    Top = 382
    Width = 24
    Height = 24
  end
  object lbStructure_TotMargin8: TOrbLabelD
    Left = 630
    Top = 386
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgStructure_Image9: TOrbButtonD
    Left = 16
    Top = 416
    Width = 36
    Height = 36
  end
  object butStructure_ActiveButton9: TOrbButtonD
    Left = 60
    Top = 416
    Width = 18
    Height = 18
  end
  object butStructure_ActiveSwitcher9: TOrbButtonD
    Left = 60
    Top = 434
    Width = 18
    Height = 18
  end
  object lbStructure_Name9: TOrbLabelD
    Left = 84
    Top = 416
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Family9: TOrbLabelD
    Left = 84
    Top = 428
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Location9: TOrbLabelD
    Left = 84
    Top = 440
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object butStructure_Upgrade91: TOrbButtonD
    Left = 228
    Top = 416
    Width = 18
    Height = 18
  end
  object butStructure_Upgrade92: TOrbButtonD
    Left = 228
    Top = 434
    Width = 18
    Height = 18
  end
  object imgStructure_MerInput91: TOrbImageD
    Left = 252
    Top = 422
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput92: TOrbImageD
    Left = 278
    Top = 422
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput93: TOrbImageD
    Left = 304
    Top = 422
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput94: TOrbImageD
    Left = 330
    Top = 422
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput95: TOrbImageD
    Left = 356
    Top = 422
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput96: TOrbImageD
    Left = 382
    Top = 422
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput97: TOrbImageD
    Left = 408
    Top = 422
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput91: TOrbImageD
    Left = 440
    Top = 422
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput92: TOrbImageD
    Left = 466
    Top = 422
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput93: TOrbImageD
    Left = 492
    Top = 422
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput94: TOrbImageD
    Left = 518
    Top = 422
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput95: TOrbImageD
    Left = 544
    Top = 422
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput96: TOrbImageD
    Left = 570
    Top = 422
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput97: TOrbImageD
    Left = 596
    Top = 422
    Width = 24
    Height = 24
  end
  object lbStructure_TotMargin9: TOrbLabelD
    Left = 630
    Top = 426
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgStructure_Image10: TOrbButtonD
    Left = 16
    Top = 456
    Width = 36
    Height = 36
  end
  object butStructure_ActiveButton10: TOrbButtonD
    Left = 60
    Top = 456
    Width = 18
    Height = 18
  end
  object butStructure_ActiveSwitcher10: TOrbButtonD
    Left = 60
    Top = 474
    Width = 18
    Height = 18
  end
  object lbStructure_Name10: TOrbLabelD
    Left = 84
    Top = 456
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Family10: TOrbLabelD
    Left = 84
    Top = 468
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Location10: TOrbLabelD
    Left = 84
    Top = 480
    Width = 140
    Height = 12
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object butStructure_Upgrade101: TOrbButtonD
    Left = 228
    Top = 456
    Width = 18
    Height = 18
  end
  object butStructure_Upgrade102: TOrbButtonD
    Left = 228
    Top = 474
    Width = 18
    Height = 18
  end
  object imgStructure_MerInput101: TOrbImageD
    Left = 252
    Top = 462
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput102: TOrbImageD
    Left = 278
    Top = 462
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput103: TOrbImageD
    Left = 304
    Top = 462
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput104: TOrbImageD
    Left = 330
    Top = 462
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput105: TOrbImageD
    Left = 356
    Top = 462
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput106: TOrbImageD
    Left = 382
    Top = 462
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput107: TOrbImageD
    Left = 408
    Top = 462
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput101: TOrbImageD
    Left = 440
    Top = 462
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput102: TOrbImageD
    Left = 466
    Top = 462
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput103: TOrbImageD
    Left = 492
    Top = 462
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput104: TOrbImageD
    Left = 518
    Top = 462
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput105: TOrbImageD
    Left = 544
    Top = 462
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput106: TOrbImageD
    Left = 570
    Top = 462
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput107: TOrbImageD
    Left = 596
    Top = 462
    Width = 24
    Height = 24
  end
  object lbStructure_TotMargin10: TOrbLabelD
    Left = 630
    Top = 466
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'GUIStructuresInfoWin_Back.png'
    GameState = stStructuresInfoWin
    Layer = 170
    uid = 52401
  end
end
