// The units list: its title, the nation flags and the switch to the forces
// list, sixteen filters, the column headers (each header's "datasetidx" is
// its sort column: above -100 an integer key, -101 to -104 a text key) and
// 14 rows: size symbol, banner, name, region, leader, figures, order,
// activation and lock; the table's page and sort below.
object GUIUnitsList: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIUnitsList'
  ClientHeight = 560
  ClientWidth = 980
  object lbTitle: TOrbLabelD
    Left = 16
    Top = 8
    Width = 600
    Height = 20
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object lbSubfactionsTitle: TOrbLabelD
    Left = 16
    Top = 38
    Width = 170
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object btnFlag1: TOrbButtonD
    Left = 190
    Top = 36
    Width = 20
    Height = 20
    TwoStates = True
  end
  object btnFlag2: TOrbButtonD
    Left = 220
    Top = 36
    Width = 20
    Height = 20
    TwoStates = True
  end
  object btnFlag3: TOrbButtonD
    Left = 250
    Top = 36
    Width = 20
    Height = 20
    TwoStates = True
  end
  object btnFlag4: TOrbButtonD
    Left = 280
    Top = 36
    Width = 20
    Height = 20
    TwoStates = True
  end
  object btnFlag5: TOrbButtonD
    Left = 310
    Top = 36
    Width = 20
    Height = 20
    TwoStates = True
  end
  object btnFlag6: TOrbButtonD
    Left = 340
    Top = 36
    Width = 20
    Height = 20
    TwoStates = True
  end
  object btnSwitchGUI: TOrbButtonD
    Left = 872
    Top = 8
    Width = 92
    Height = 24
    DefaultImage = 'ULSwitchToForces'
  end
  object btnFilterLand: TOrbButtonD
    Left = 16
    Top = 66
    Width = 26
    Height = 22
    DataSetIdx = 1
    TwoStates = True
    DefaultImage = 'ULFilter01'
    DownImage = 'ULFilter01On'
  end
  object btnFilterAir: TOrbButtonD
    Left = 46
    Top = 66
    Width = 26
    Height = 22
    DataSetIdx = 2
    TwoStates = True
    DefaultImage = 'ULFilter02'
    DownImage = 'ULFilter02On'
  end
  object btnFilterNav: TOrbButtonD
    Left = 76
    Top = 66
    Width = 26
    Height = 22
    DataSetIdx = 3
    TwoStates = True
    DefaultImage = 'ULFilter03'
    DownImage = 'ULFilter03On'
  end
  object btnFilterFixed: TOrbButtonD
    Left = 106
    Top = 66
    Width = 26
    Height = 22
    DataSetIdx = 4
    TwoStates = True
    DefaultImage = 'ULFilter04'
    DownImage = 'ULFilter04On'
  end
  object btnFilterUnactive: TOrbButtonD
    Left = 136
    Top = 66
    Width = 26
    Height = 22
    DataSetIdx = 5
    TwoStates = True
    DefaultImage = 'ULFilter05'
    DownImage = 'ULFilter05On'
  end
  object btnFilterGHQStack: TOrbButtonD
    Left = 166
    Top = 66
    Width = 26
    Height = 22
    DataSetIdx = 6
    TwoStates = True
    DefaultImage = 'ULFilter06'
    DownImage = 'ULFilter06On'
  end
  object btnFilterHQStack: TOrbButtonD
    Left = 196
    Top = 66
    Width = 26
    Height = 22
    DataSetIdx = 7
    TwoStates = True
    DefaultImage = 'ULFilter07'
    DownImage = 'ULFilter07On'
  end
  object btnFilterIndepStack: TOrbButtonD
    Left = 226
    Top = 66
    Width = 26
    Height = 22
    DataSetIdx = 8
    TwoStates = True
    DefaultImage = 'ULFilter08'
    DownImage = 'ULFilter08On'
  end
  object btnFilterNoLeader: TOrbButtonD
    Left = 256
    Top = 66
    Width = 26
    Height = 22
    DataSetIdx = 9
    TwoStates = True
    DefaultImage = 'ULFilter09'
    DownImage = 'ULFilter09On'
  end
  object btnFilterHaveLeader: TOrbButtonD
    Left = 286
    Top = 66
    Width = 26
    Height = 22
    DataSetIdx = 10
    TwoStates = True
    DefaultImage = 'ULFilter10'
    DownImage = 'ULFilter10On'
  end
  object btnFilterHighHealth: TOrbButtonD
    Left = 316
    Top = 66
    Width = 26
    Height = 22
    DataSetIdx = 11
    TwoStates = True
    DefaultImage = 'ULFilter11'
    DownImage = 'ULFilter11On'
  end
  object btnFilterHighCohesion: TOrbButtonD
    Left = 346
    Top = 66
    Width = 26
    Height = 22
    DataSetIdx = 12
    TwoStates = True
    DefaultImage = 'ULFilter12'
    DownImage = 'ULFilter12On'
  end
  object btnFilterHighSupply: TOrbButtonD
    Left = 376
    Top = 66
    Width = 26
    Height = 22
    DataSetIdx = 13
    TwoStates = True
    DefaultImage = 'ULFilter13'
    DownImage = 'ULFilter13On'
  end
  object btnFilterHighAmmo: TOrbButtonD
    Left = 406
    Top = 66
    Width = 26
    Height = 22
    DataSetIdx = 14
    TwoStates = True
    DefaultImage = 'ULFilter14'
    DownImage = 'ULFilter14On'
  end
  object btnFilterIsLeader: TOrbButtonD
    Left = 436
    Top = 66
    Width = 26
    Height = 22
    DataSetIdx = 16
    TwoStates = True
    DefaultImage = 'ULFilter16'
    DownImage = 'ULFilter16On'
  end
  object btnFilterOnlyLeader: TOrbButtonD
    Left = 466
    Top = 66
    Width = 26
    Height = 22
    DataSetIdx = 17
    TwoStates = True
    DefaultImage = 'ULFilter17'
    DownImage = 'ULFilter17On'
  end
  object btnHeadTag: TOrbButtonD
    Left = 16
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = -101
    DefaultImage = 'ULHeadTag.png'
  end
  object btnHeadForceName: TOrbButtonD
    Left = 94
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = -102
    DefaultImage = 'ULHeadName.png'
  end
  object btnHeadRegionName: TOrbButtonD
    Left = 288
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = -103
    DefaultImage = 'ULHeadRegion.png'
  end
  object btnHeadGeneral: TOrbButtonD
    Left = 412
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = 14
    DefaultImage = 'ULHeadGeneral.png'
  end
  object btnHeadPower: TOrbButtonD
    Left = 488
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = 1
    DefaultImage = 'ULHeadPower.png'
  end
  object btnHeadPenalty: TOrbButtonD
    Left = 540
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = 10
    DefaultImage = 'ULHeadPenalty.png'
  end
  object btnHeadCohesion: TOrbButtonD
    Left = 588
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = 5
    DefaultImage = 'ULHeadCohesion.png'
  end
  object btnHeadSupply: TOrbButtonD
    Left = 636
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = 6
    DefaultImage = 'ULHeadSupply.png'
  end
  object btnHeadAmmo: TOrbButtonD
    Left = 684
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = 7
    DefaultImage = 'ULHeadAmmo.png'
  end
  object btnHeadAutonomy: TOrbButtonD
    Left = 732
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = 8
    DefaultImage = 'ULHeadAutonomy.png'
  end
  object btnHeadElts: TOrbButtonD
    Left = 780
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = 15
    DefaultImage = 'ULHeadElts.png'
  end
  object btnHeadTrench: TOrbButtonD
    Left = 820
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = 12
    DefaultImage = 'ULHeadTrench.png'
  end
  object btnHeadActive: TOrbButtonD
    Left = 880
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = 11
    DefaultImage = 'ULHeadActive.png'
  end
  object btnHeadLock: TOrbButtonD
    Left = 904
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = 9
    DefaultImage = 'ULHeadLock.png'
  end
  object imgFacTagBack1: TOrbImageD
    Left = 16
    Top = 128
    Width = 48
    Height = 12
  end
  object imgFacTag1: TOrbImageD
    Left = 68
    Top = 124
    Width = 20
    Height = 20
  end
  object lbForceName1: TOrbLabelD
    Left = 94
    Top = 126
    Width = 190
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbRegionName1: TOrbLabelD
    Left = 288
    Top = 126
    Width = 120
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgGeneralRank1: TOrbImageD
    Left = 412
    Top = 126
    Width = 16
    Height = 16
  end
  object lbGeneralData1: TOrbLabelD
    Left = 432
    Top = 126
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPower1: TOrbLabelD
    Left = 488
    Top = 126
    Width = 48
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPenalty1: TOrbLabelD
    Left = 540
    Top = 126
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCohesion1: TOrbLabelD
    Left = 588
    Top = 126
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbSupply1: TOrbLabelD
    Left = 636
    Top = 126
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAmmo1: TOrbLabelD
    Left = 684
    Top = 126
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAutonomy1: TOrbLabelD
    Left = 732
    Top = 126
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbNumElements1: TOrbLabelD
    Left = 780
    Top = 126
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTrenchLevel1: TOrbLabelD
    Left = 820
    Top = 126
    Width = 30
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgOrder1: TOrbImageD
    Left = 856
    Top = 126
    Width = 16
    Height = 16
  end
  object imgActive1: TOrbImageD
    Left = 880
    Top = 126
    Width = 16
    Height = 16
  end
  object imgLock1: TOrbImageD
    Left = 904
    Top = 126
    Width = 16
    Height = 16
  end
  object lbLockNum1: TOrbLabelD
    Left = 924
    Top = 126
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgFacTagBack2: TOrbImageD
    Left = 16
    Top = 156
    Width = 48
    Height = 12
  end
  object imgFacTag2: TOrbImageD
    Left = 68
    Top = 152
    Width = 20
    Height = 20
  end
  object lbForceName2: TOrbLabelD
    Left = 94
    Top = 154
    Width = 190
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbRegionName2: TOrbLabelD
    Left = 288
    Top = 154
    Width = 120
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgGeneralRank2: TOrbImageD
    Left = 412
    Top = 154
    Width = 16
    Height = 16
  end
  object lbGeneralData2: TOrbLabelD
    Left = 432
    Top = 154
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPower2: TOrbLabelD
    Left = 488
    Top = 154
    Width = 48
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPenalty2: TOrbLabelD
    Left = 540
    Top = 154
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCohesion2: TOrbLabelD
    Left = 588
    Top = 154
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbSupply2: TOrbLabelD
    Left = 636
    Top = 154
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAmmo2: TOrbLabelD
    Left = 684
    Top = 154
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAutonomy2: TOrbLabelD
    Left = 732
    Top = 154
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbNumElements2: TOrbLabelD
    Left = 780
    Top = 154
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTrenchLevel2: TOrbLabelD
    Left = 820
    Top = 154
    Width = 30
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgOrder2: TOrbImageD
    Left = 856
    Top = 154
    Width = 16
    Height = 16
  end
  object imgActive2: TOrbImageD
    Left = 880
    Top = 154
    Width = 16
    Height = 16
  end
  object imgLock2: TOrbImageD
    Left = 904
    Top = 154
    Width = 16
    Height = 16
  end
  object lbLockNum2: TOrbLabelD
    Left = 924
    Top = 154
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgFacTagBack3: TOrbImageD
    Left = 16
    Top = 184
    Width = 48
    Height = 12
  end
  object imgFacTag3: TOrbImageD
    Left = 68
    Top = 180
    Width = 20
    Height = 20
  end
  object lbForceName3: TOrbLabelD
    Left = 94
    Top = 182
    Width = 190
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbRegionName3: TOrbLabelD
    Left = 288
    Top = 182
    Width = 120
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgGeneralRank3: TOrbImageD
    Left = 412
    Top = 182
    Width = 16
    Height = 16
  end
  object lbGeneralData3: TOrbLabelD
    Left = 432
    Top = 182
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPower3: TOrbLabelD
    Left = 488
    Top = 182
    Width = 48
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPenalty3: TOrbLabelD
    Left = 540
    Top = 182
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCohesion3: TOrbLabelD
    Left = 588
    Top = 182
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbSupply3: TOrbLabelD
    Left = 636
    Top = 182
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAmmo3: TOrbLabelD
    Left = 684
    Top = 182
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAutonomy3: TOrbLabelD
    Left = 732
    Top = 182
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbNumElements3: TOrbLabelD
    Left = 780
    Top = 182
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTrenchLevel3: TOrbLabelD
    Left = 820
    Top = 182
    Width = 30
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgOrder3: TOrbImageD
    Left = 856
    Top = 182
    Width = 16
    Height = 16
  end
  object imgActive3: TOrbImageD
    Left = 880
    Top = 182
    Width = 16
    Height = 16
  end
  object imgLock3: TOrbImageD
    Left = 904
    Top = 182
    Width = 16
    Height = 16
  end
  object lbLockNum3: TOrbLabelD
    Left = 924
    Top = 182
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgFacTagBack4: TOrbImageD
    Left = 16
    Top = 212
    Width = 48
    Height = 12
  end
  object imgFacTag4: TOrbImageD
    Left = 68
    Top = 208
    Width = 20
    Height = 20
  end
  object lbForceName4: TOrbLabelD
    Left = 94
    Top = 210
    Width = 190
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbRegionName4: TOrbLabelD
    Left = 288
    Top = 210
    Width = 120
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgGeneralRank4: TOrbImageD
    Left = 412
    Top = 210
    Width = 16
    Height = 16
  end
  object lbGeneralData4: TOrbLabelD
    Left = 432
    Top = 210
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPower4: TOrbLabelD
    Left = 488
    Top = 210
    Width = 48
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPenalty4: TOrbLabelD
    Left = 540
    Top = 210
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCohesion4: TOrbLabelD
    Left = 588
    Top = 210
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbSupply4: TOrbLabelD
    Left = 636
    Top = 210
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAmmo4: TOrbLabelD
    Left = 684
    Top = 210
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAutonomy4: TOrbLabelD
    Left = 732
    Top = 210
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbNumElements4: TOrbLabelD
    Left = 780
    Top = 210
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTrenchLevel4: TOrbLabelD
    Left = 820
    Top = 210
    Width = 30
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgOrder4: TOrbImageD
    Left = 856
    Top = 210
    Width = 16
    Height = 16
  end
  object imgActive4: TOrbImageD
    Left = 880
    Top = 210
    Width = 16
    Height = 16
  end
  object imgLock4: TOrbImageD
    Left = 904
    Top = 210
    Width = 16
    Height = 16
  end
  object lbLockNum4: TOrbLabelD
    Left = 924
    Top = 210
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgFacTagBack5: TOrbImageD
    Left = 16
    Top = 240
    Width = 48
    Height = 12
  end
  object imgFacTag5: TOrbImageD
    Left = 68
    Top = 236
    Width = 20
    Height = 20
  end
  object lbForceName5: TOrbLabelD
    Left = 94
    Top = 238
    Width = 190
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbRegionName5: TOrbLabelD
    Left = 288
    Top = 238
    Width = 120
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgGeneralRank5: TOrbImageD
    Left = 412
    Top = 238
    Width = 16
    Height = 16
  end
  object lbGeneralData5: TOrbLabelD
    Left = 432
    Top = 238
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPower5: TOrbLabelD
    Left = 488
    Top = 238
    Width = 48
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPenalty5: TOrbLabelD
    Left = 540
    Top = 238
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCohesion5: TOrbLabelD
    Left = 588
    Top = 238
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbSupply5: TOrbLabelD
    Left = 636
    Top = 238
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAmmo5: TOrbLabelD
    Left = 684
    Top = 238
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAutonomy5: TOrbLabelD
    Left = 732
    Top = 238
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbNumElements5: TOrbLabelD
    Left = 780
    Top = 238
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTrenchLevel5: TOrbLabelD
    Left = 820
    Top = 238
    Width = 30
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgOrder5: TOrbImageD
    Left = 856
    Top = 238
    Width = 16
    Height = 16
  end
  object imgActive5: TOrbImageD
    Left = 880
    Top = 238
    Width = 16
    Height = 16
  end
  object imgLock5: TOrbImageD
    Left = 904
    Top = 238
    Width = 16
    Height = 16
  end
  object lbLockNum5: TOrbLabelD
    Left = 924
    Top = 238
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgFacTagBack6: TOrbImageD
    Left = 16
    Top = 268
    Width = 48
    Height = 12
  end
  object imgFacTag6: TOrbImageD
    Left = 68
    Top = 264
    Width = 20
    Height = 20
  end
  object lbForceName6: TOrbLabelD
    Left = 94
    Top = 266
    Width = 190
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbRegionName6: TOrbLabelD
    Left = 288
    Top = 266
    Width = 120
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgGeneralRank6: TOrbImageD
    Left = 412
    Top = 266
    Width = 16
    Height = 16
  end
  object lbGeneralData6: TOrbLabelD
    Left = 432
    Top = 266
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPower6: TOrbLabelD
    Left = 488
    Top = 266
    Width = 48
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPenalty6: TOrbLabelD
    Left = 540
    Top = 266
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCohesion6: TOrbLabelD
    Left = 588
    Top = 266
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbSupply6: TOrbLabelD
    Left = 636
    Top = 266
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAmmo6: TOrbLabelD
    Left = 684
    Top = 266
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAutonomy6: TOrbLabelD
    Left = 732
    Top = 266
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbNumElements6: TOrbLabelD
    Left = 780
    Top = 266
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTrenchLevel6: TOrbLabelD
    Left = 820
    Top = 266
    Width = 30
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgOrder6: TOrbImageD
    Left = 856
    Top = 266
    Width = 16
    Height = 16
  end
  object imgActive6: TOrbImageD
    Left = 880
    Top = 266
    Width = 16
    Height = 16
  end
  object imgLock6: TOrbImageD
    Left = 904
    Top = 266
    Width = 16
    Height = 16
  end
  object lbLockNum6: TOrbLabelD
    Left = 924
    Top = 266
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgFacTagBack7: TOrbImageD
    Left = 16
    Top = 296
    Width = 48
    Height = 12
  end
  object imgFacTag7: TOrbImageD
    Left = 68
    Top = 292
    Width = 20
    Height = 20
  end
  object lbForceName7: TOrbLabelD
    Left = 94
    Top = 294
    Width = 190
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbRegionName7: TOrbLabelD
    Left = 288
    Top = 294
    Width = 120
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgGeneralRank7: TOrbImageD
    Left = 412
    Top = 294
    Width = 16
    Height = 16
  end
  object lbGeneralData7: TOrbLabelD
    Left = 432
    Top = 294
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPower7: TOrbLabelD
    Left = 488
    Top = 294
    Width = 48
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPenalty7: TOrbLabelD
    Left = 540
    Top = 294
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCohesion7: TOrbLabelD
    Left = 588
    Top = 294
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbSupply7: TOrbLabelD
    Left = 636
    Top = 294
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAmmo7: TOrbLabelD
    Left = 684
    Top = 294
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAutonomy7: TOrbLabelD
    Left = 732
    Top = 294
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbNumElements7: TOrbLabelD
    Left = 780
    Top = 294
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTrenchLevel7: TOrbLabelD
    Left = 820
    Top = 294
    Width = 30
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgOrder7: TOrbImageD
    Left = 856
    Top = 294
    Width = 16
    Height = 16
  end
  object imgActive7: TOrbImageD
    Left = 880
    Top = 294
    Width = 16
    Height = 16
  end
  object imgLock7: TOrbImageD
    Left = 904
    Top = 294
    Width = 16
    Height = 16
  end
  object lbLockNum7: TOrbLabelD
    Left = 924
    Top = 294
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgFacTagBack8: TOrbImageD
    Left = 16
    Top = 324
    Width = 48
    Height = 12
  end
  object imgFacTag8: TOrbImageD
    Left = 68
    Top = 320
    Width = 20
    Height = 20
  end
  object lbForceName8: TOrbLabelD
    Left = 94
    Top = 322
    Width = 190
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbRegionName8: TOrbLabelD
    Left = 288
    Top = 322
    Width = 120
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgGeneralRank8: TOrbImageD
    Left = 412
    Top = 322
    Width = 16
    Height = 16
  end
  object lbGeneralData8: TOrbLabelD
    Left = 432
    Top = 322
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPower8: TOrbLabelD
    Left = 488
    Top = 322
    Width = 48
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPenalty8: TOrbLabelD
    Left = 540
    Top = 322
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCohesion8: TOrbLabelD
    Left = 588
    Top = 322
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbSupply8: TOrbLabelD
    Left = 636
    Top = 322
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAmmo8: TOrbLabelD
    Left = 684
    Top = 322
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAutonomy8: TOrbLabelD
    Left = 732
    Top = 322
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbNumElements8: TOrbLabelD
    Left = 780
    Top = 322
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTrenchLevel8: TOrbLabelD
    Left = 820
    Top = 322
    Width = 30
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgOrder8: TOrbImageD
    Left = 856
    Top = 322
    Width = 16
    Height = 16
  end
  object imgActive8: TOrbImageD
    Left = 880
    Top = 322
    Width = 16
    Height = 16
  end
  object imgLock8: TOrbImageD
    Left = 904
    Top = 322
    Width = 16
    Height = 16
  end
  object lbLockNum8: TOrbLabelD
    Left = 924
    Top = 322
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgFacTagBack9: TOrbImageD
    Left = 16
    Top = 352
    Width = 48
    Height = 12
  end
  object imgFacTag9: TOrbImageD
    Left = 68
    Top = 348
    Width = 20
    Height = 20
  end
  object lbForceName9: TOrbLabelD
    Left = 94
    Top = 350
    Width = 190
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbRegionName9: TOrbLabelD
    Left = 288
    Top = 350
    Width = 120
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgGeneralRank9: TOrbImageD
    Left = 412
    Top = 350
    Width = 16
    Height = 16
  end
  object lbGeneralData9: TOrbLabelD
    Left = 432
    Top = 350
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPower9: TOrbLabelD
    Left = 488
    Top = 350
    Width = 48
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPenalty9: TOrbLabelD
    Left = 540
    Top = 350
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCohesion9: TOrbLabelD
    Left = 588
    Top = 350
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbSupply9: TOrbLabelD
    Left = 636
    Top = 350
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAmmo9: TOrbLabelD
    Left = 684
    Top = 350
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAutonomy9: TOrbLabelD
    Left = 732
    Top = 350
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbNumElements9: TOrbLabelD
    Left = 780
    Top = 350
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTrenchLevel9: TOrbLabelD
    Left = 820
    Top = 350
    Width = 30
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgOrder9: TOrbImageD
    Left = 856
    Top = 350
    Width = 16
    Height = 16
  end
  object imgActive9: TOrbImageD
    Left = 880
    Top = 350
    Width = 16
    Height = 16
  end
  object imgLock9: TOrbImageD
    Left = 904
    Top = 350
    Width = 16
    Height = 16
  end
  object lbLockNum9: TOrbLabelD
    Left = 924
    Top = 350
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgFacTagBack10: TOrbImageD
    Left = 16
    Top = 380
    Width = 48
    Height = 12
  end
  object imgFacTag10: TOrbImageD
    Left = 68
    Top = 376
    Width = 20
    Height = 20
  end
  object lbForceName10: TOrbLabelD
    Left = 94
    Top = 378
    Width = 190
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbRegionName10: TOrbLabelD
    Left = 288
    Top = 378
    Width = 120
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgGeneralRank10: TOrbImageD
    Left = 412
    Top = 378
    Width = 16
    Height = 16
  end
  object lbGeneralData10: TOrbLabelD
    Left = 432
    Top = 378
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPower10: TOrbLabelD
    Left = 488
    Top = 378
    Width = 48
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPenalty10: TOrbLabelD
    Left = 540
    Top = 378
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCohesion10: TOrbLabelD
    Left = 588
    Top = 378
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbSupply10: TOrbLabelD
    Left = 636
    Top = 378
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAmmo10: TOrbLabelD
    Left = 684
    Top = 378
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAutonomy10: TOrbLabelD
    Left = 732
    Top = 378
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbNumElements10: TOrbLabelD
    Left = 780
    Top = 378
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTrenchLevel10: TOrbLabelD
    Left = 820
    Top = 378
    Width = 30
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgOrder10: TOrbImageD
    Left = 856
    Top = 378
    Width = 16
    Height = 16
  end
  object imgActive10: TOrbImageD
    Left = 880
    Top = 378
    Width = 16
    Height = 16
  end
  object imgLock10: TOrbImageD
    Left = 904
    Top = 378
    Width = 16
    Height = 16
  end
  object lbLockNum10: TOrbLabelD
    Left = 924
    Top = 378
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgFacTagBack11: TOrbImageD
    Left = 16
    Top = 408
    Width = 48
    Height = 12
  end
  object imgFacTag11: TOrbImageD
    Left = 68
    Top = 404
    Width = 20
    Height = 20
  end
  object lbForceName11: TOrbLabelD
    Left = 94
    Top = 406
    Width = 190
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbRegionName11: TOrbLabelD
    Left = 288
    Top = 406
    Width = 120
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgGeneralRank11: TOrbImageD
    Left = 412
    Top = 406
    Width = 16
    Height = 16
  end
  object lbGeneralData11: TOrbLabelD
    Left = 432
    Top = 406
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPower11: TOrbLabelD
    Left = 488
    Top = 406
    Width = 48
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPenalty11: TOrbLabelD
    Left = 540
    Top = 406
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCohesion11: TOrbLabelD
    Left = 588
    Top = 406
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbSupply11: TOrbLabelD
    Left = 636
    Top = 406
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAmmo11: TOrbLabelD
    Left = 684
    Top = 406
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAutonomy11: TOrbLabelD
    Left = 732
    Top = 406
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbNumElements11: TOrbLabelD
    Left = 780
    Top = 406
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTrenchLevel11: TOrbLabelD
    Left = 820
    Top = 406
    Width = 30
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgOrder11: TOrbImageD
    Left = 856
    Top = 406
    Width = 16
    Height = 16
  end
  object imgActive11: TOrbImageD
    Left = 880
    Top = 406
    Width = 16
    Height = 16
  end
  object imgLock11: TOrbImageD
    Left = 904
    Top = 406
    Width = 16
    Height = 16
  end
  object lbLockNum11: TOrbLabelD
    Left = 924
    Top = 406
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgFacTagBack12: TOrbImageD
    Left = 16
    Top = 436
    Width = 48
    Height = 12
  end
  object imgFacTag12: TOrbImageD
    Left = 68
    Top = 432
    Width = 20
    Height = 20
  end
  object lbForceName12: TOrbLabelD
    Left = 94
    Top = 434
    Width = 190
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbRegionName12: TOrbLabelD
    Left = 288
    Top = 434
    Width = 120
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgGeneralRank12: TOrbImageD
    Left = 412
    Top = 434
    Width = 16
    Height = 16
  end
  object lbGeneralData12: TOrbLabelD
    Left = 432
    Top = 434
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPower12: TOrbLabelD
    Left = 488
    Top = 434
    Width = 48
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPenalty12: TOrbLabelD
    Left = 540
    Top = 434
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCohesion12: TOrbLabelD
    Left = 588
    Top = 434
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbSupply12: TOrbLabelD
    Left = 636
    Top = 434
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAmmo12: TOrbLabelD
    Left = 684
    Top = 434
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAutonomy12: TOrbLabelD
    Left = 732
    Top = 434
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbNumElements12: TOrbLabelD
    Left = 780
    Top = 434
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTrenchLevel12: TOrbLabelD
    Left = 820
    Top = 434
    Width = 30
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgOrder12: TOrbImageD
    Left = 856
    Top = 434
    Width = 16
    Height = 16
  end
  object imgActive12: TOrbImageD
    Left = 880
    Top = 434
    Width = 16
    Height = 16
  end
  object imgLock12: TOrbImageD
    Left = 904
    Top = 434
    Width = 16
    Height = 16
  end
  object lbLockNum12: TOrbLabelD
    Left = 924
    Top = 434
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgFacTagBack13: TOrbImageD
    Left = 16
    Top = 464
    Width = 48
    Height = 12
  end
  object imgFacTag13: TOrbImageD
    Left = 68
    Top = 460
    Width = 20
    Height = 20
  end
  object lbForceName13: TOrbLabelD
    Left = 94
    Top = 462
    Width = 190
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbRegionName13: TOrbLabelD
    Left = 288
    Top = 462
    Width = 120
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgGeneralRank13: TOrbImageD
    Left = 412
    Top = 462
    Width = 16
    Height = 16
  end
  object lbGeneralData13: TOrbLabelD
    Left = 432
    Top = 462
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPower13: TOrbLabelD
    Left = 488
    Top = 462
    Width = 48
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPenalty13: TOrbLabelD
    Left = 540
    Top = 462
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCohesion13: TOrbLabelD
    Left = 588
    Top = 462
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbSupply13: TOrbLabelD
    Left = 636
    Top = 462
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAmmo13: TOrbLabelD
    Left = 684
    Top = 462
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAutonomy13: TOrbLabelD
    Left = 732
    Top = 462
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbNumElements13: TOrbLabelD
    Left = 780
    Top = 462
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTrenchLevel13: TOrbLabelD
    Left = 820
    Top = 462
    Width = 30
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgOrder13: TOrbImageD
    Left = 856
    Top = 462
    Width = 16
    Height = 16
  end
  object imgActive13: TOrbImageD
    Left = 880
    Top = 462
    Width = 16
    Height = 16
  end
  object imgLock13: TOrbImageD
    Left = 904
    Top = 462
    Width = 16
    Height = 16
  end
  object lbLockNum13: TOrbLabelD
    Left = 924
    Top = 462
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgFacTagBack14: TOrbImageD
    Left = 16
    Top = 492
    Width = 48
    Height = 12
  end
  object imgFacTag14: TOrbImageD
    Left = 68
    Top = 488
    Width = 20
    Height = 20
  end
  object lbForceName14: TOrbLabelD
    Left = 94
    Top = 490
    Width = 190
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbRegionName14: TOrbLabelD
    Left = 288
    Top = 490
    Width = 120
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgGeneralRank14: TOrbImageD
    Left = 412
    Top = 490
    Width = 16
    Height = 16
  end
  object lbGeneralData14: TOrbLabelD
    Left = 432
    Top = 490
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPower14: TOrbLabelD
    Left = 488
    Top = 490
    Width = 48
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPenalty14: TOrbLabelD
    Left = 540
    Top = 490
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCohesion14: TOrbLabelD
    Left = 588
    Top = 490
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbSupply14: TOrbLabelD
    Left = 636
    Top = 490
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAmmo14: TOrbLabelD
    Left = 684
    Top = 490
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbAutonomy14: TOrbLabelD
    Left = 732
    Top = 490
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbNumElements14: TOrbLabelD
    Left = 780
    Top = 490
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTrenchLevel14: TOrbLabelD
    Left = 820
    Top = 490
    Width = 30
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgOrder14: TOrbImageD
    Left = 856
    Top = 490
    Width = 16
    Height = 16
  end
  object imgActive14: TOrbImageD
    Left = 880
    Top = 490
    Width = 16
    Height = 16
  end
  object imgLock14: TOrbImageD
    Left = 904
    Top = 490
    Width = 16
    Height = 16
  end
  object lbLockNum14: TOrbLabelD
    Left = 924
    Top = 490
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTableTitle: TOrbLabelD
    Left = 16
    Top = 530
    Width = 700
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'GUIUnitsListBack.png'
    GameState = stGUIUnitsList
    Layer = 170
    uid = 52070
    za_storageval1 = 'ULMoving.png|ULStill.png'
    zb_storageval2 = '14'
    zc_storageval3 = 'ULActive.png|ULInactive.png'
    zd_storageval4 = 'ULLock.png'
  end
end
