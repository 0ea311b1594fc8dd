// The custom reports on the player's faction: a title, three report
// buttons, eight column headers and eight rows of an icon, a name, six
// data columns and a promotion button. Storage values: the localised key
// of the highlight colour, the font of highlighted names.
object GUICustomReport: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUICustomReport'
  ClientHeight = 420
  ClientWidth = 760
  object lbTitle: TOrbLabelD
    Left = 20
    Top = 12
    Width = 500
    Height = 20
    FontId = '1'
    FontColor = 250|236|196|255
    Shadow = True
  end
  object btnPage1: TOrbButtonD
    Left = 560
    Top = 8
    Width = 60
    Height = 24
    DefaultImage = 'CustRepPage1.png'
  end
  object btnPage2: TOrbButtonD
    Left = 624
    Top = 8
    Width = 60
    Height = 24
    DefaultImage = 'CustRepPage2.png'
  end
  object btnPage3: TOrbButtonD
    Left = 688
    Top = 8
    Width = 60
    Height = 24
    DefaultImage = 'CustRepPage3.png'
  end
  object btnHeadEntityIcon: TOrbButtonD
    Left = 20
    Top = 44
    Width = 36
    Height = 24
  end
  object btnHeadEntityName: TOrbButtonD
    Left = 60
    Top = 44
    Width = 236
    Height = 24
  end
  object btnHeadData1: TOrbButtonD
    Left = 300
    Top = 44
    Width = 66
    Height = 24
  end
  object btnHeadData2: TOrbButtonD
    Left = 370
    Top = 44
    Width = 96
    Height = 24
  end
  object btnHeadData3: TOrbButtonD
    Left = 470
    Top = 44
    Width = 66
    Height = 24
  end
  object btnHeadData4: TOrbButtonD
    Left = 540
    Top = 44
    Width = 66
    Height = 24
  end
  object btnHeadData5: TOrbButtonD
    Left = 610
    Top = 44
    Width = 66
    Height = 24
  end
  object btnHeadData6: TOrbButtonD
    Left = 680
    Top = 44
    Width = 66
    Height = 24
  end
  object imgEntityIcon1: TOrbImageD
    Left = 20
    Top = 76
    Width = 36
    Height = 36
  end
  object lbEntityName1: TOrbLabelD
    Left = 60
    Top = 86
    Width = 236
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData1_1: TOrbLabelD
    Left = 300
    Top = 86
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData2_1: TOrbLabelD
    Left = 370
    Top = 86
    Width = 96
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData3_1: TOrbLabelD
    Left = 470
    Top = 86
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData4_1: TOrbLabelD
    Left = 540
    Top = 86
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData5_1: TOrbLabelD
    Left = 610
    Top = 86
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData6_1: TOrbLabelD
    Left = 680
    Top = 86
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object btnAction1: TOrbButtonD
    Left = 730
    Top = 82
    Width = 24
    Height = 24
    DefaultImage = 'CustRepPromote.png'
  end
  object imgEntityIcon2: TOrbImageD
    Left = 20
    Top = 116
    Width = 36
    Height = 36
  end
  object lbEntityName2: TOrbLabelD
    Left = 60
    Top = 126
    Width = 236
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData1_2: TOrbLabelD
    Left = 300
    Top = 126
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData2_2: TOrbLabelD
    Left = 370
    Top = 126
    Width = 96
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData3_2: TOrbLabelD
    Left = 470
    Top = 126
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData4_2: TOrbLabelD
    Left = 540
    Top = 126
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData5_2: TOrbLabelD
    Left = 610
    Top = 126
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData6_2: TOrbLabelD
    Left = 680
    Top = 126
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object btnAction2: TOrbButtonD
    Left = 730
    Top = 122
    Width = 24
    Height = 24
    DefaultImage = 'CustRepPromote.png'
  end
  object imgEntityIcon3: TOrbImageD
    Left = 20
    Top = 156
    Width = 36
    Height = 36
  end
  object lbEntityName3: TOrbLabelD
    Left = 60
    Top = 166
    Width = 236
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData1_3: TOrbLabelD
    Left = 300
    Top = 166
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData2_3: TOrbLabelD
    Left = 370
    Top = 166
    Width = 96
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData3_3: TOrbLabelD
    Left = 470
    Top = 166
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData4_3: TOrbLabelD
    Left = 540
    Top = 166
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData5_3: TOrbLabelD
    Left = 610
    Top = 166
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData6_3: TOrbLabelD
    Left = 680
    Top = 166
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object btnAction3: TOrbButtonD
    Left = 730
    Top = 162
    Width = 24
    Height = 24
    DefaultImage = 'CustRepPromote.png'
  end
  object imgEntityIcon4: TOrbImageD
    Left = 20
    Top = 196
    Width = 36
    Height = 36
  end
  object lbEntityName4: TOrbLabelD
    Left = 60
    Top = 206
    Width = 236
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData1_4: TOrbLabelD
    Left = 300
    Top = 206
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData2_4: TOrbLabelD
    Left = 370
    Top = 206
    Width = 96
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData3_4: TOrbLabelD
    Left = 470
    Top = 206
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData4_4: TOrbLabelD
    Left = 540
    Top = 206
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData5_4: TOrbLabelD
    Left = 610
    Top = 206
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData6_4: TOrbLabelD
    Left = 680
    Top = 206
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object btnAction4: TOrbButtonD
    Left = 730
    Top = 202
    Width = 24
    Height = 24
    DefaultImage = 'CustRepPromote.png'
  end
  object imgEntityIcon5: TOrbImageD
    Left = 20
    Top = 236
    Width = 36
    Height = 36
  end
  object lbEntityName5: TOrbLabelD
    Left = 60
    Top = 246
    Width = 236
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData1_5: TOrbLabelD
    Left = 300
    Top = 246
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData2_5: TOrbLabelD
    Left = 370
    Top = 246
    Width = 96
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData3_5: TOrbLabelD
    Left = 470
    Top = 246
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData4_5: TOrbLabelD
    Left = 540
    Top = 246
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData5_5: TOrbLabelD
    Left = 610
    Top = 246
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData6_5: TOrbLabelD
    Left = 680
    Top = 246
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object btnAction5: TOrbButtonD
    Left = 730
    Top = 242
    Width = 24
    Height = 24
    DefaultImage = 'CustRepPromote.png'
  end
  object imgEntityIcon6: TOrbImageD
    Left = 20
    Top = 276
    Width = 36
    Height = 36
  end
  object lbEntityName6: TOrbLabelD
    Left = 60
    Top = 286
    Width = 236
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData1_6: TOrbLabelD
    Left = 300
    Top = 286
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData2_6: TOrbLabelD
    Left = 370
    Top = 286
    Width = 96
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData3_6: TOrbLabelD
    Left = 470
    Top = 286
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData4_6: TOrbLabelD
    Left = 540
    Top = 286
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData5_6: TOrbLabelD
    Left = 610
    Top = 286
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData6_6: TOrbLabelD
    Left = 680
    Top = 286
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object btnAction6: TOrbButtonD
    Left = 730
    Top = 282
    Width = 24
    Height = 24
    DefaultImage = 'CustRepPromote.png'
  end
  object imgEntityIcon7: TOrbImageD
    Left = 20
    Top = 316
    Width = 36
    Height = 36
  end
  object lbEntityName7: TOrbLabelD
    Left = 60
    Top = 326
    Width = 236
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData1_7: TOrbLabelD
    Left = 300
    Top = 326
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData2_7: TOrbLabelD
    Left = 370
    Top = 326
    Width = 96
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData3_7: TOrbLabelD
    Left = 470
    Top = 326
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData4_7: TOrbLabelD
    Left = 540
    Top = 326
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData5_7: TOrbLabelD
    Left = 610
    Top = 326
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData6_7: TOrbLabelD
    Left = 680
    Top = 326
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object btnAction7: TOrbButtonD
    Left = 730
    Top = 322
    Width = 24
    Height = 24
    DefaultImage = 'CustRepPromote.png'
  end
  object imgEntityIcon8: TOrbImageD
    Left = 20
    Top = 356
    Width = 36
    Height = 36
  end
  object lbEntityName8: TOrbLabelD
    Left = 60
    Top = 366
    Width = 236
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData1_8: TOrbLabelD
    Left = 300
    Top = 366
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData2_8: TOrbLabelD
    Left = 370
    Top = 366
    Width = 96
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData3_8: TOrbLabelD
    Left = 470
    Top = 366
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData4_8: TOrbLabelD
    Left = 540
    Top = 366
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData5_8: TOrbLabelD
    Left = 610
    Top = 366
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object lbData6_8: TOrbLabelD
    Left = 680
    Top = 366
    Width = 66
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object btnAction8: TOrbButtonD
    Left = 730
    Top = 362
    Width = 24
    Height = 24
    DefaultImage = 'CustRepPromote.png'
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'CustRepBack.png'
    GameState = stGUICustomReport
    Layer = 140
    uid = 51208
    za_storageval1 = 'strZyvCustRepHighlight'
    zb_storageval2 = '1'
  end
end
