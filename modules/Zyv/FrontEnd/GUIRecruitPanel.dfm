// The recruitment panel at the bottom of the screen, beside the inspector:
// the title, the arm filter menu with its seven filters (a row opening to
// the right), the theater filter menu with five entries (a row opening to
// the left), five plates of unit types between the arrows, the order
// button and six rally-point buttons below the plates.
// Storage values: 1 the plates shown at the five screen classes (the last
// also the highest slot), 3 the base pictures of the two filter menus, 4
// the arm menu's left|top (the top also the theater menu's), 7 the step
// from one arm filter to the next, 8 the theater menu's left at the five
// screen classes, 9 the step from one theater filter to the next (taken
// away: the row opens to the left), 10 nation mode, 11 roundel pictures,
// 12 the planes filter in place of the static one.
object GUIRecruitPanel: TMainForm
  Left = 330
  Top = 0
  Caption = 'GUIRecruitPanel'
  ClientHeight = 170
  ClientWidth = 600
  object lbPanelTitle: TOrbLabelD
    Left = 60
    Top = 6
    Width = 180
    Height = 16
    FontId = '0'
    FontColor = 255|255|255|255
  end
  object btnArrowLeft: TOrbButtonD
    Left = 30
    Top = 64
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowLeft.png'
  end
  object btnArrowRight: TOrbButtonD
    Left = 560
    Top = 64
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowRight.png'
  end
  object btnFilterMenu: TOrbButtonD
    Left = 250
    Top = 2
    Width = 24
    Height = 20
    DefaultImage = 'RP_ArmMenu_off.png'
  end
  object btnFilter0: TOrbButtonD
    Left = 250
    Top = 2
    Width = 24
    Height = 20
    DefaultImage = 'RP_ArmAll_off.png'
    OverImage = 'RP_ArmAll_hl.png'
    DownImage = 'RP_ArmAll_on.png'
  end
  object btnFilter1: TOrbButtonD
    Left = 250
    Top = 2
    Width = 24
    Height = 20
    DefaultImage = 'RP_ArmInf_off.png'
    OverImage = 'RP_ArmInf_hl.png'
    DownImage = 'RP_ArmInf_on.png'
  end
  object btnFilter2: TOrbButtonD
    Left = 250
    Top = 2
    Width = 24
    Height = 20
    DefaultImage = 'RP_ArmCav_off.png'
    OverImage = 'RP_ArmCav_hl.png'
    DownImage = 'RP_ArmCav_on.png'
  end
  object btnFilter3: TOrbButtonD
    Left = 250
    Top = 2
    Width = 24
    Height = 20
    DefaultImage = 'RP_ArmArt_off.png'
    OverImage = 'RP_ArmArt_hl.png'
    DownImage = 'RP_ArmArt_on.png'
  end
  object btnFilter4: TOrbButtonD
    Left = 250
    Top = 2
    Width = 24
    Height = 20
    DefaultImage = 'RP_ArmSta_off.png'
    OverImage = 'RP_ArmSta_hl.png'
    DownImage = 'RP_ArmSta_on.png'
  end
  object btnFilter5: TOrbButtonD
    Left = 250
    Top = 2
    Width = 24
    Height = 20
    DefaultImage = 'RP_ArmOth_off.png'
    OverImage = 'RP_ArmOth_hl.png'
    DownImage = 'RP_ArmOth_on.png'
  end
  object btnFilter6: TOrbButtonD
    Left = 250
    Top = 2
    Width = 24
    Height = 20
    DefaultImage = 'RP_ArmShp_off.png'
    OverImage = 'RP_ArmShp_hl.png'
    DownImage = 'RP_ArmShp_on.png'
  end
  object btnSecFilterMenu: TOrbButtonD
    Left = 560
    Top = 2
    Width = 24
    Height = 20
    DefaultImage = 'RP_TheaterMenu_off.png'
  end
  object btnSecFilter0: TOrbButtonD
    Left = 560
    Top = 2
    Width = 24
    Height = 20
    DefaultImage = 'RP_TheaterMenu_off.png'
  end
  object btnSecFilter1: TOrbButtonD
    Left = 560
    Top = 2
    Width = 24
    Height = 20
    DefaultImage = 'RP_TheaterMenu_off.png'
  end
  object btnSecFilter2: TOrbButtonD
    Left = 560
    Top = 2
    Width = 24
    Height = 20
    DefaultImage = 'RP_TheaterMenu_off.png'
  end
  object btnSecFilter3: TOrbButtonD
    Left = 560
    Top = 2
    Width = 24
    Height = 20
    DefaultImage = 'RP_TheaterMenu_off.png'
  end
  object btnSecFilter4: TOrbButtonD
    Left = 560
    Top = 2
    Width = 24
    Height = 20
    DefaultImage = 'RP_TheaterMenu_off.png'
  end
  object imgSelector00: TOrbImageD
    Left = 60
    Top = 24
    Width = 90
    Height = 4
  end
  object btnBack0: TOrbButtonD
    Left = 60
    Top = 28
    Width = 90
    Height = 78
  end
  object btnUnit0: TOrbButtonD
    Left = 64
    Top = 32
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnNato0: TOrbButtonD
    Left = 110
    Top = 32
    Width = 28
    Height = 20
    LevelOffset = 1
  end
  object imgUnitback_FP0: TOrbImageD
    Left = 110
    Top = 56
    Width = 24
    Height = 12
    LevelOffset = 1
  end
  object lbUnit_FP0: TOrbLabelD
    Left = 110
    Top = 56
    Width = 24
    Height = 12
    FontId = '6'
    FontColor = 255|255|255|255
    LevelOffset = 2
  end
  object imgUnitback_Combat0: TOrbImageD
    Left = 110
    Top = 72
    Width = 24
    Height = 12
    LevelOffset = 1
  end
  object lbUnit_Combat0: TOrbLabelD
    Left = 110
    Top = 72
    Width = 24
    Height = 12
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object btnUnitPlate0: TOrbButtonD
    Left = 60
    Top = 88
    Width = 90
    Height = 18
    LevelOffset = 1
  end
  object lbUnit0: TOrbLabelD
    Left = 64
    Top = 90
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object imgSelector01: TOrbImageD
    Left = 158
    Top = 24
    Width = 90
    Height = 4
  end
  object btnBack1: TOrbButtonD
    Left = 158
    Top = 28
    Width = 90
    Height = 78
  end
  object btnUnit1: TOrbButtonD
    Left = 162
    Top = 32
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnNato1: TOrbButtonD
    Left = 208
    Top = 32
    Width = 28
    Height = 20
    LevelOffset = 1
  end
  object imgUnitback_FP1: TOrbImageD
    Left = 208
    Top = 56
    Width = 24
    Height = 12
    LevelOffset = 1
  end
  object lbUnit_FP1: TOrbLabelD
    Left = 208
    Top = 56
    Width = 24
    Height = 12
    FontId = '6'
    FontColor = 255|255|255|255
    LevelOffset = 2
  end
  object imgUnitback_Combat1: TOrbImageD
    Left = 208
    Top = 72
    Width = 24
    Height = 12
    LevelOffset = 1
  end
  object lbUnit_Combat1: TOrbLabelD
    Left = 208
    Top = 72
    Width = 24
    Height = 12
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object btnUnitPlate1: TOrbButtonD
    Left = 158
    Top = 88
    Width = 90
    Height = 18
    LevelOffset = 1
  end
  object lbUnit1: TOrbLabelD
    Left = 162
    Top = 90
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object imgSelector02: TOrbImageD
    Left = 256
    Top = 24
    Width = 90
    Height = 4
  end
  object btnBack2: TOrbButtonD
    Left = 256
    Top = 28
    Width = 90
    Height = 78
  end
  object btnUnit2: TOrbButtonD
    Left = 260
    Top = 32
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnNato2: TOrbButtonD
    Left = 306
    Top = 32
    Width = 28
    Height = 20
    LevelOffset = 1
  end
  object imgUnitback_FP2: TOrbImageD
    Left = 306
    Top = 56
    Width = 24
    Height = 12
    LevelOffset = 1
  end
  object lbUnit_FP2: TOrbLabelD
    Left = 306
    Top = 56
    Width = 24
    Height = 12
    FontId = '6'
    FontColor = 255|255|255|255
    LevelOffset = 2
  end
  object imgUnitback_Combat2: TOrbImageD
    Left = 306
    Top = 72
    Width = 24
    Height = 12
    LevelOffset = 1
  end
  object lbUnit_Combat2: TOrbLabelD
    Left = 306
    Top = 72
    Width = 24
    Height = 12
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object btnUnitPlate2: TOrbButtonD
    Left = 256
    Top = 88
    Width = 90
    Height = 18
    LevelOffset = 1
  end
  object lbUnit2: TOrbLabelD
    Left = 260
    Top = 90
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object imgSelector03: TOrbImageD
    Left = 354
    Top = 24
    Width = 90
    Height = 4
  end
  object btnBack3: TOrbButtonD
    Left = 354
    Top = 28
    Width = 90
    Height = 78
  end
  object btnUnit3: TOrbButtonD
    Left = 358
    Top = 32
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnNato3: TOrbButtonD
    Left = 404
    Top = 32
    Width = 28
    Height = 20
    LevelOffset = 1
  end
  object imgUnitback_FP3: TOrbImageD
    Left = 404
    Top = 56
    Width = 24
    Height = 12
    LevelOffset = 1
  end
  object lbUnit_FP3: TOrbLabelD
    Left = 404
    Top = 56
    Width = 24
    Height = 12
    FontId = '6'
    FontColor = 255|255|255|255
    LevelOffset = 2
  end
  object imgUnitback_Combat3: TOrbImageD
    Left = 404
    Top = 72
    Width = 24
    Height = 12
    LevelOffset = 1
  end
  object lbUnit_Combat3: TOrbLabelD
    Left = 404
    Top = 72
    Width = 24
    Height = 12
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object btnUnitPlate3: TOrbButtonD
    Left = 354
    Top = 88
    Width = 90
    Height = 18
    LevelOffset = 1
  end
  object lbUnit3: TOrbLabelD
    Left = 358
    Top = 90
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object imgSelector04: TOrbImageD
    Left = 452
    Top = 24
    Width = 90
    Height = 4
  end
  object btnBack4: TOrbButtonD
    Left = 452
    Top = 28
    Width = 90
    Height = 78
  end
  object btnUnit4: TOrbButtonD
    Left = 456
    Top = 32
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnNato4: TOrbButtonD
    Left = 502
    Top = 32
    Width = 28
    Height = 20
    LevelOffset = 1
  end
  object imgUnitback_FP4: TOrbImageD
    Left = 502
    Top = 56
    Width = 24
    Height = 12
    LevelOffset = 1
  end
  object lbUnit_FP4: TOrbLabelD
    Left = 502
    Top = 56
    Width = 24
    Height = 12
    FontId = '6'
    FontColor = 255|255|255|255
    LevelOffset = 2
  end
  object imgUnitback_Combat4: TOrbImageD
    Left = 502
    Top = 72
    Width = 24
    Height = 12
    LevelOffset = 1
  end
  object lbUnit_Combat4: TOrbLabelD
    Left = 502
    Top = 72
    Width = 24
    Height = 12
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object btnUnitPlate4: TOrbButtonD
    Left = 452
    Top = 88
    Width = 90
    Height = 18
    LevelOffset = 1
  end
  object lbUnit4: TOrbLabelD
    Left = 456
    Top = 90
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object btnOrderUnit: TOrbButtonD
    Left = 4
    Top = 112
    Width = 48
    Height = 24
    DefaultImage = 'RP_Order.png'
  end
  object btnRally1: TOrbButtonD
    Left = 60
    Top = 112
    Width = 24
    Height = 24
    DefaultImage = 'RP_Rally.png'
    DownImage = 'RP_Rally_on.png'
    TwoStates = True
  end
  object btnRally2: TOrbButtonD
    Left = 88
    Top = 112
    Width = 24
    Height = 24
    DefaultImage = 'RP_Rally.png'
    DownImage = 'RP_Rally_on.png'
    TwoStates = True
  end
  object btnRally3: TOrbButtonD
    Left = 116
    Top = 112
    Width = 24
    Height = 24
    DefaultImage = 'RP_Rally.png'
    DownImage = 'RP_Rally_on.png'
    TwoStates = True
  end
  object btnRally4: TOrbButtonD
    Left = 144
    Top = 112
    Width = 24
    Height = 24
    DefaultImage = 'RP_Rally.png'
    DownImage = 'RP_Rally_on.png'
    TwoStates = True
  end
  object btnRally5: TOrbButtonD
    Left = 172
    Top = 112
    Width = 24
    Height = 24
    DefaultImage = 'RP_Rally.png'
    DownImage = 'RP_Rally_on.png'
    TwoStates = True
  end
  object btnRally6: TOrbButtonD
    Left = 200
    Top = 112
    Width = 24
    Height = 24
    DefaultImage = 'RP_Rally.png'
    DownImage = 'RP_Rally_on.png'
    TwoStates = True
  end
  object FormData: TOrbDxFormDataD
    BackImage = 'RecruitPanelBack.png'
    GameState = stGUIRecruitPanel
    OrbAnchors = aaDownLeft
    Layer = 160
    uid = 50130
    za_storageval1 = 4|5|5|5|5
    zc_storageval3 = RP_ArmMenu|RP_TheaterMenu
    zd_storageval4 = 250|2
    zg_storageval7 = 26|0
    zh_storageval8 = 560|560|560|560|560
    zi_storageval9 = 26|0
    zj_storageval10 = 0
    zk_storageval11 = 0
    zl_storageval12 = 0
  end
end
