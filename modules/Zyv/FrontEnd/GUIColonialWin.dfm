// The colonial window: four colonial options between the two arrows
// that page them (their pictures from data-set entries 749 on), the six
// statistic buttons, and four rows of areas: the area, the player's
// sphere of influence and influence, the two strongest rivals' flags and
// influence. Storage values: 1 the option rows, 2 the area rows.
object GUIColonialWin: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIColonialWin'
  ClientHeight = 220
  ClientWidth = 640
  object lbTitle: TOrbLabelD
    Left = 20
    Top = 10
    Width = 400
    Height = 20
    FontId = '1'
    FontColor = 236|226|200|255
  end
  object btnProdOptionLeft: TOrbButtonD
    Left = 20
    Top = 40
    Width = 28
    Height = 24
    DefaultImage = 'GUIGameOptions_ArrowLeft'
  end
  object btnProdOptionRight: TOrbButtonD
    Left = 292
    Top = 40
    Width = 28
    Height = 24
    DefaultImage = 'GUIGameOptions_ArrowRight'
  end
  object img_Col_Option1: TOrbButtonD
    Left = 56
    Top = 36
    Width = 52
    Height = 52
    DataSetIdx = 749
  end
  object img_Col_Option2: TOrbButtonD
    Left = 114
    Top = 36
    Width = 52
    Height = 52
    DataSetIdx = 750
  end
  object img_Col_Option3: TOrbButtonD
    Left = 172
    Top = 36
    Width = 52
    Height = 52
    DataSetIdx = 751
  end
  object img_Col_Option4: TOrbButtonD
    Left = 230
    Top = 36
    Width = 52
    Height = 52
    DataSetIdx = 752
  end
  object btn_Col_Stat1: TOrbButtonD
    Left = 340
    Top = 40
    Width = 40
    Height = 24
    DefaultImage = 'GUIColonialWin_Stat1'
    DownImage = 'GUIColonialWin_Stat1On'
  end
  object btn_Col_Stat2: TOrbButtonD
    Left = 386
    Top = 40
    Width = 40
    Height = 24
    DefaultImage = 'GUIColonialWin_Stat2'
    DownImage = 'GUIColonialWin_Stat2On'
  end
  object btn_Col_Stat3: TOrbButtonD
    Left = 432
    Top = 40
    Width = 40
    Height = 24
    DefaultImage = 'GUIColonialWin_Stat3'
    DownImage = 'GUIColonialWin_Stat3On'
  end
  object btn_Col_Stat4: TOrbButtonD
    Left = 478
    Top = 40
    Width = 40
    Height = 24
    DefaultImage = 'GUIColonialWin_Stat4'
    DownImage = 'GUIColonialWin_Stat4On'
  end
  object btn_Col_Stat5: TOrbButtonD
    Left = 524
    Top = 40
    Width = 40
    Height = 24
    DefaultImage = 'GUIColonialWin_Stat5'
    DownImage = 'GUIColonialWin_Stat5On'
  end
  object btn_Col_Stat6: TOrbButtonD
    Left = 570
    Top = 40
    Width = 40
    Height = 24
    DefaultImage = 'GUIColonialWin_Stat6'
    DownImage = 'GUIColonialWin_Stat6On'
  end
  object lb_Col_AlertArea_Row1: TOrbLabelD
    Left = 20
    Top = 104
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lb_Col_Alert1_Row1: TOrbLabelD
    Left = 190
    Top = 104
    Width = 60
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lb_Col_Alert2_Row1: TOrbLabelD
    Left = 260
    Top = 104
    Width = 60
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object btn_Col_Alert3_Row1: TOrbButtonD
    Left = 330
    Top = 100
    Width = 24
    Height = 16
    DefaultImage = 'LineSupport16.bmp'
  end
  object lb_Col_Alert4_Row1: TOrbLabelD
    Left = 360
    Top = 104
    Width = 60
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object btn_Col_Alert5_Row1: TOrbButtonD
    Left = 430
    Top = 100
    Width = 24
    Height = 16
    DefaultImage = 'LineSupport16.bmp'
  end
  object lb_Col_Alert6_Row1: TOrbLabelD
    Left = 460
    Top = 104
    Width = 60
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lb_Col_AlertArea_Row2: TOrbLabelD
    Left = 20
    Top = 130
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lb_Col_Alert1_Row2: TOrbLabelD
    Left = 190
    Top = 130
    Width = 60
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lb_Col_Alert2_Row2: TOrbLabelD
    Left = 260
    Top = 130
    Width = 60
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object btn_Col_Alert3_Row2: TOrbButtonD
    Left = 330
    Top = 126
    Width = 24
    Height = 16
    DefaultImage = 'LineSupport16.bmp'
  end
  object lb_Col_Alert4_Row2: TOrbLabelD
    Left = 360
    Top = 130
    Width = 60
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object btn_Col_Alert5_Row2: TOrbButtonD
    Left = 430
    Top = 126
    Width = 24
    Height = 16
    DefaultImage = 'LineSupport16.bmp'
  end
  object lb_Col_Alert6_Row2: TOrbLabelD
    Left = 460
    Top = 130
    Width = 60
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lb_Col_AlertArea_Row3: TOrbLabelD
    Left = 20
    Top = 156
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lb_Col_Alert1_Row3: TOrbLabelD
    Left = 190
    Top = 156
    Width = 60
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lb_Col_Alert2_Row3: TOrbLabelD
    Left = 260
    Top = 156
    Width = 60
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object btn_Col_Alert3_Row3: TOrbButtonD
    Left = 330
    Top = 152
    Width = 24
    Height = 16
    DefaultImage = 'LineSupport16.bmp'
  end
  object lb_Col_Alert4_Row3: TOrbLabelD
    Left = 360
    Top = 156
    Width = 60
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object btn_Col_Alert5_Row3: TOrbButtonD
    Left = 430
    Top = 152
    Width = 24
    Height = 16
    DefaultImage = 'LineSupport16.bmp'
  end
  object lb_Col_Alert6_Row3: TOrbLabelD
    Left = 460
    Top = 156
    Width = 60
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lb_Col_AlertArea_Row4: TOrbLabelD
    Left = 20
    Top = 182
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lb_Col_Alert1_Row4: TOrbLabelD
    Left = 190
    Top = 182
    Width = 60
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lb_Col_Alert2_Row4: TOrbLabelD
    Left = 260
    Top = 182
    Width = 60
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object btn_Col_Alert3_Row4: TOrbButtonD
    Left = 330
    Top = 178
    Width = 24
    Height = 16
    DefaultImage = 'LineSupport16.bmp'
  end
  object lb_Col_Alert4_Row4: TOrbLabelD
    Left = 360
    Top = 182
    Width = 60
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object btn_Col_Alert5_Row4: TOrbButtonD
    Left = 430
    Top = 178
    Width = 24
    Height = 16
    DefaultImage = 'LineSupport16.bmp'
  end
  object lb_Col_Alert6_Row4: TOrbLabelD
    Left = 460
    Top = 182
    Width = 60
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'GUIColonialWinBack.png'
    GameState = stWMCols
    Layer = 172
    za_storageval1 = 4
    zb_storageval2 = 4
    uid = 52456
  end
end
