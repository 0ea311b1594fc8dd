// The replay chooser: ten rows, three flags a side, the file actions.
// Centred on the window.
object GUILoadReplay: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUILoadReplay'
  ClientHeight = 450
  ClientWidth = 660
  object btnGO: TOrbButtonD
    Left = 560
    Top = 400
    Width = 80
    Height = 32
    DefaultImage = 'ChooserGO.png'
    DisaImage = 'ChooserGOOff.png'
    Hint = '$strZyvGUILoadReplayGOHint'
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
    Top = 70
    Width = 300
    Height = 18
    FontId = '0'
    FontColor = 230|222|200|255
    Caption = ' '
  end
  object lbDuration: TOrbLabelD
    Left = 330
    Top = 96
    Width = 300
    Height = 18
    FontId = '0'
    FontColor = 230|222|200|255
    Caption = ' '
  end
  object lbVictoryConditions: TOrbLabelD
    Left = 330
    Top = 122
    Width = 300
    Height = 18
    FontId = '0'
    FontColor = 230|222|200|255
    Caption = ' '
  end
  object imgMainPicture: TOrbImageD
    Left = 330
    Top = 330
    Width = 120
    Height = 60
    Image = 'NothingBitmap.bmp'
  end
  object btnFileDelete: TOrbButtonD
    Left = 500
    Top = 10
    Width = 36
    Height = 24
    DefaultImage = 'FileDelete.png'
    DisaImage = 'FileDeleteClosed.png'
    DataSetIdx = -2
    Hint = '$strZyvFileDeleteHint'
  end
  object btnFileRestore: TOrbButtonD
    Left = 540
    Top = 10
    Width = 36
    Height = 24
    DefaultImage = 'FileRestore.png'
    DisaImage = 'FileRestoreClosed.png'
    DataSetIdx = -1
    Hint = '$strZyvFileRestoreHint'
  end
  object btnFileRename: TOrbButtonD
    Left = 580
    Top = 10
    Width = 36
    Height = 24
    DefaultImage = 'FileRename.png'
    DisaImage = 'FileRenameClosed.png'
    DataSetIdx = -3
    Hint = '$strZyvFileRenameHint'
  end
  object btnSide1Fac1: TOrbButtonD
    Left = 330
    Top = 270
    Width = 32
    Height = 22
    DefaultImage = 'NothingBitmap.bmp'
  end
  object btnSide1Fac2: TOrbButtonD
    Left = 366
    Top = 270
    Width = 32
    Height = 22
    DefaultImage = 'NothingBitmap.bmp'
  end
  object btnSide1Fac3: TOrbButtonD
    Left = 402
    Top = 270
    Width = 32
    Height = 22
    DefaultImage = 'NothingBitmap.bmp'
  end
  object btnSide2Fac1: TOrbButtonD
    Left = 480
    Top = 270
    Width = 32
    Height = 22
    DefaultImage = 'NothingBitmap.bmp'
  end
  object btnSide2Fac2: TOrbButtonD
    Left = 516
    Top = 270
    Width = 32
    Height = 22
    DefaultImage = 'NothingBitmap.bmp'
  end
  object btnSide2Fac3: TOrbButtonD
    Left = 552
    Top = 270
    Width = 32
    Height = 22
    DefaultImage = 'NothingBitmap.bmp'
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'ChooserBack.png'
    GameState = stGUILoadReplay
    Layer = 140
    uid = 51204
    za_storageval1 = '10'
    zb_storageval2 = '3'
  end
end
