// The scenario chooser: ten rows, the filters, a description and four side
// rows, the first two a portrait and three flags, the last two three flags
// under each side's first row (storage values: rows, flags a row, the
// flags' prefix, the row colours of tutorials, short and long scenarios,
// side rows). Centred on the window.
object GUINewScen: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUINewScen'
  ClientHeight = 450
  ClientWidth = 660
  object btnGO: TOrbButtonD
    Left = 560
    Top = 400
    Width = 80
    Height = 32
    DefaultImage = 'ChooserGO.png'
    DisaImage = 'ChooserGOOff.png'
    Hint = '$strZyvGUINewScenGOHint'
  end
  object btnTypeScen: TOrbButtonD
    Left = 20
    Top = 10
    Width = 40
    Height = 28
    DefaultImage = 'NewGame_FilesFilterOFF1.png'
    Hint = '$strZyvFilterMenuHint'
  end
  object btnAllFiles: TOrbButtonD
    Left = 70
    Top = 10
    Width = 40
    Height = 28
    DefaultImage = 'NewGame_FilesFilterOFF1.png'
    DisaImage = 'NewGame_FilesFilterDIS1.png'
    DataSetIdx = -1
    Hint = '$strZyvFilterAllHint'
  end
  object btnTutorials: TOrbButtonD
    Left = 114
    Top = 10
    Width = 40
    Height = 28
    DefaultImage = 'NewGame_FilesFilterOFF2.png'
    DisaImage = 'NewGame_FilesFilterDIS2.png'
    DataSetIdx = -2
    Hint = '$strZyvFilterTutorialsHint'
  end
  object btnScenarios: TOrbButtonD
    Left = 158
    Top = 10
    Width = 40
    Height = 28
    DefaultImage = 'NewGame_FilesFilterOFF3.png'
    DisaImage = 'NewGame_FilesFilterDIS3.png'
    DataSetIdx = -3
    Hint = '$strZyvFilterScenariosHint'
  end
  object btnCampaigns: TOrbButtonD
    Left = 202
    Top = 10
    Width = 40
    Height = 28
    DefaultImage = 'NewGame_FilesFilterOFF4.png'
    DisaImage = 'NewGame_FilesFilterDIS4.png'
    DataSetIdx = -4
    Hint = '$strZyvFilterCampaignsHint'
  end
  object btnFile1: TOrbButtonD
    Left = 20
    Top = 44
    Width = 260
    Height = 26
    DefaultImage = 'ChooserRow.png'
  end
  object imgDiff1: TOrbImageD
    Left = 284
    Top = 44
    Width = 26
    Height = 26
    Image = 'NothingBitmap.bmp'
  end
  object lbFile1: TOrbLabelD
    Left = 26
    Top = 48
    Width = 250
    Height = 18
    FontId = '0'
    FontColor = 230|222|200|255
    Caption = ' '
  end
  object btnFile2: TOrbButtonD
    Left = 20
    Top = 74
    Width = 260
    Height = 26
    DefaultImage = 'ChooserRow.png'
  end
  object imgDiff2: TOrbImageD
    Left = 284
    Top = 74
    Width = 26
    Height = 26
    Image = 'NothingBitmap.bmp'
  end
  object lbFile2: TOrbLabelD
    Left = 26
    Top = 78
    Width = 250
    Height = 18
    FontId = '0'
    FontColor = 230|222|200|255
    Caption = ' '
  end
  object btnFile3: TOrbButtonD
    Left = 20
    Top = 104
    Width = 260
    Height = 26
    DefaultImage = 'ChooserRow.png'
  end
  object imgDiff3: TOrbImageD
    Left = 284
    Top = 104
    Width = 26
    Height = 26
    Image = 'NothingBitmap.bmp'
  end
  object lbFile3: TOrbLabelD
    Left = 26
    Top = 108
    Width = 250
    Height = 18
    FontId = '0'
    FontColor = 230|222|200|255
    Caption = ' '
  end
  object btnFile4: TOrbButtonD
    Left = 20
    Top = 134
    Width = 260
    Height = 26
    DefaultImage = 'ChooserRow.png'
  end
  object imgDiff4: TOrbImageD
    Left = 284
    Top = 134
    Width = 26
    Height = 26
    Image = 'NothingBitmap.bmp'
  end
  object lbFile4: TOrbLabelD
    Left = 26
    Top = 138
    Width = 250
    Height = 18
    FontId = '0'
    FontColor = 230|222|200|255
    Caption = ' '
  end
  object btnFile5: TOrbButtonD
    Left = 20
    Top = 164
    Width = 260
    Height = 26
    DefaultImage = 'ChooserRow.png'
  end
  object imgDiff5: TOrbImageD
    Left = 284
    Top = 164
    Width = 26
    Height = 26
    Image = 'NothingBitmap.bmp'
  end
  object lbFile5: TOrbLabelD
    Left = 26
    Top = 168
    Width = 250
    Height = 18
    FontId = '0'
    FontColor = 230|222|200|255
    Caption = ' '
  end
  object btnFile6: TOrbButtonD
    Left = 20
    Top = 194
    Width = 260
    Height = 26
    DefaultImage = 'ChooserRow.png'
  end
  object imgDiff6: TOrbImageD
    Left = 284
    Top = 194
    Width = 26
    Height = 26
    Image = 'NothingBitmap.bmp'
  end
  object lbFile6: TOrbLabelD
    Left = 26
    Top = 198
    Width = 250
    Height = 18
    FontId = '0'
    FontColor = 230|222|200|255
    Caption = ' '
  end
  object btnFile7: TOrbButtonD
    Left = 20
    Top = 224
    Width = 260
    Height = 26
    DefaultImage = 'ChooserRow.png'
  end
  object imgDiff7: TOrbImageD
    Left = 284
    Top = 224
    Width = 26
    Height = 26
    Image = 'NothingBitmap.bmp'
  end
  object lbFile7: TOrbLabelD
    Left = 26
    Top = 228
    Width = 250
    Height = 18
    FontId = '0'
    FontColor = 230|222|200|255
    Caption = ' '
  end
  object btnFile8: TOrbButtonD
    Left = 20
    Top = 254
    Width = 260
    Height = 26
    DefaultImage = 'ChooserRow.png'
  end
  object imgDiff8: TOrbImageD
    Left = 284
    Top = 254
    Width = 26
    Height = 26
    Image = 'NothingBitmap.bmp'
  end
  object lbFile8: TOrbLabelD
    Left = 26
    Top = 258
    Width = 250
    Height = 18
    FontId = '0'
    FontColor = 230|222|200|255
    Caption = ' '
  end
  object btnFile9: TOrbButtonD
    Left = 20
    Top = 284
    Width = 260
    Height = 26
    DefaultImage = 'ChooserRow.png'
  end
  object imgDiff9: TOrbImageD
    Left = 284
    Top = 284
    Width = 26
    Height = 26
    Image = 'NothingBitmap.bmp'
  end
  object lbFile9: TOrbLabelD
    Left = 26
    Top = 288
    Width = 250
    Height = 18
    FontId = '0'
    FontColor = 230|222|200|255
    Caption = ' '
  end
  object btnFile10: TOrbButtonD
    Left = 20
    Top = 314
    Width = 260
    Height = 26
    DefaultImage = 'ChooserRow.png'
  end
  object imgDiff10: TOrbImageD
    Left = 284
    Top = 314
    Width = 26
    Height = 26
    Image = 'NothingBitmap.bmp'
  end
  object lbFile10: TOrbLabelD
    Left = 26
    Top = 318
    Width = 250
    Height = 18
    FontId = '0'
    FontColor = 230|222|200|255
    Caption = ' '
  end
  object lbScenChoosen: TOrbLabelD
    Left = 330
    Top = 44
    Width = 300
    Height = 18
    FontId = '0'
    FontColor = 230|222|200|255
    Caption = ' '
  end
  object lbDesc: TOrbLabelD
    Left = 330
    Top = 66
    Width = 300
    Height = 54
    FontId = '0'
    FontColor = 230|222|200|255
    Caption = ' '
    MultiLines = True
  end
  object lbDuration: TOrbLabelD
    Left = 330
    Top = 124
    Width = 300
    Height = 18
    FontId = '0'
    FontColor = 230|222|200|255
    Caption = ' '
  end
  object lbVictoryConditions: TOrbLabelD
    Left = 330
    Top = 146
    Width = 300
    Height = 36
    FontId = '0'
    FontColor = 230|222|200|255
    Caption = ' '
  end
  object lbSelectSide: TOrbLabelD
    Left = 330
    Top = 186
    Width = 300
    Height = 18
    FontId = '0'
    FontColor = 230|222|200|255
    Caption = ' '
  end
  object btnSide1: TOrbButtonD
    Left = 330
    Top = 208
    Width = 64
    Height = 80
    DefaultImage = 'NothingBitmap.bmp'
  end
  object btnSide1Fac1: TOrbButtonD
    Left = 330
    Top = 294
    Width = 32
    Height = 22
    DefaultImage = 'NothingBitmap.bmp'
  end
  object btnSide1Fac2: TOrbButtonD
    Left = 366
    Top = 294
    Width = 32
    Height = 22
    DefaultImage = 'NothingBitmap.bmp'
  end
  object btnSide1Fac3: TOrbButtonD
    Left = 402
    Top = 294
    Width = 32
    Height = 22
    DefaultImage = 'NothingBitmap.bmp'
  end
  object btnSide2: TOrbButtonD
    Left = 480
    Top = 208
    Width = 64
    Height = 80
    DefaultImage = 'NothingBitmap.bmp'
  end
  object btnSide2Fac1: TOrbButtonD
    Left = 480
    Top = 294
    Width = 32
    Height = 22
    DefaultImage = 'NothingBitmap.bmp'
  end
  object btnSide2Fac2: TOrbButtonD
    Left = 516
    Top = 294
    Width = 32
    Height = 22
    DefaultImage = 'NothingBitmap.bmp'
  end
  object btnSide2Fac3: TOrbButtonD
    Left = 552
    Top = 294
    Width = 32
    Height = 22
    DefaultImage = 'NothingBitmap.bmp'
  end
  object btnSide3Fac1: TOrbButtonD
    Left = 330
    Top = 322
    Width = 32
    Height = 22
    DefaultImage = 'NothingBitmap.bmp'
  end
  object btnSide3Fac2: TOrbButtonD
    Left = 366
    Top = 322
    Width = 32
    Height = 22
    DefaultImage = 'NothingBitmap.bmp'
  end
  object btnSide3Fac3: TOrbButtonD
    Left = 402
    Top = 322
    Width = 32
    Height = 22
    DefaultImage = 'NothingBitmap.bmp'
  end
  object btnSide4Fac1: TOrbButtonD
    Left = 480
    Top = 322
    Width = 32
    Height = 22
    DefaultImage = 'NothingBitmap.bmp'
  end
  object btnSide4Fac2: TOrbButtonD
    Left = 516
    Top = 322
    Width = 32
    Height = 22
    DefaultImage = 'NothingBitmap.bmp'
  end
  object btnSide4Fac3: TOrbButtonD
    Left = 552
    Top = 322
    Width = 32
    Height = 22
    DefaultImage = 'NothingBitmap.bmp'
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'ChooserBack.png'
    GameState = stGUINewScen
    Layer = 140
    uid = 51202
    za_storageval1 = '10'
    zb_storageval2 = '3'
    zc_storageval3 = 'NewGame_Flag_'
    zd_storageval4 = '220|200|120|255'
    ze_storageval5 = '200|230|200|255'
    zf_storageval6 = '230|190|160|255'
    zg_storageval7 = '4'
    zh_storageval8 = '0'
  end
end
