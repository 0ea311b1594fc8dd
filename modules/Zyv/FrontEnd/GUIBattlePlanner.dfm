// The battle planner: the title; the player's column on the left (his
// deployment row and, once one is chosen, his plan row, each slot a tinted
// background under the plan's picture); the enemy's column on the right
// (its deployment and the plans open to it, or unknown pictures); between
// them the region's landscape, weather and terrain; below, both sides'
// analysis with the commanders' portraits and the other leaders; the
// helper, cancel and commit buttons at the bottom.
// The plans' pictures lie a level above their backgrounds.
// Storage values: 1 the weather pictures, fair|mud|snow|frozen|blizzard.
object GUIBattlePlanner: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIBattlePlanner'
  ClientHeight = 560
  ClientWidth = 860
  object lbTitle: TOrbLabelD
    Left = 20
    Top = 10
    Width = 820
    Height = 20
    FontId = '1'
    FontColor = 250|236|196|255
    Alignment = taCenter
  end
  object lbOurDeployText: TOrbLabelD
    Left = 20
    Top = 40
    Width = 260
    Height = 32
    FontId = '0'
    FontColor = 236|226|200|255
    AdvText = True
    MultiLines = True
  end
  object btnOurDeploy_back0: TOrbButtonD
    Left = 20
    Top = 76
    Width = 48
    Height = 48
    DefaultImage = 'BP_SlotBack.png'
  end
  object btnOurDeploy0: TOrbButtonD
    Left = 24
    Top = 80
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnOurDeploy_back1: TOrbButtonD
    Left = 72
    Top = 76
    Width = 48
    Height = 48
    DefaultImage = 'BP_SlotBack.png'
  end
  object btnOurDeploy1: TOrbButtonD
    Left = 76
    Top = 80
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnOurDeploy_back2: TOrbButtonD
    Left = 124
    Top = 76
    Width = 48
    Height = 48
    DefaultImage = 'BP_SlotBack.png'
  end
  object btnOurDeploy2: TOrbButtonD
    Left = 128
    Top = 80
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnOurDeploy_back3: TOrbButtonD
    Left = 176
    Top = 76
    Width = 48
    Height = 48
    DefaultImage = 'BP_SlotBack.png'
  end
  object btnOurDeploy3: TOrbButtonD
    Left = 180
    Top = 80
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnOurDeploy_back4: TOrbButtonD
    Left = 228
    Top = 76
    Width = 48
    Height = 48
    DefaultImage = 'BP_SlotBack.png'
  end
  object btnOurDeploy4: TOrbButtonD
    Left = 232
    Top = 80
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnCancelDeploy: TOrbButtonD
    Left = 284
    Top = 88
    Width = 24
    Height = 24
    DefaultImage = 'BP_CancelSmall.png'
  end
  object lbOurPlanText: TOrbLabelD
    Left = 20
    Top = 130
    Width = 260
    Height = 32
    FontId = '0'
    FontColor = 236|226|200|255
    AdvText = True
    MultiLines = True
  end
  object btnOurPlan_back0: TOrbButtonD
    Left = 20
    Top = 166
    Width = 48
    Height = 48
    DefaultImage = 'BP_SlotBack.png'
  end
  object btnOurPlan0: TOrbButtonD
    Left = 24
    Top = 170
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnOurPlan_back1: TOrbButtonD
    Left = 72
    Top = 166
    Width = 48
    Height = 48
    DefaultImage = 'BP_SlotBack.png'
  end
  object btnOurPlan1: TOrbButtonD
    Left = 76
    Top = 170
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnOurPlan_back2: TOrbButtonD
    Left = 124
    Top = 166
    Width = 48
    Height = 48
    DefaultImage = 'BP_SlotBack.png'
  end
  object btnOurPlan2: TOrbButtonD
    Left = 128
    Top = 170
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnOurPlan_back3: TOrbButtonD
    Left = 176
    Top = 166
    Width = 48
    Height = 48
    DefaultImage = 'BP_SlotBack.png'
  end
  object btnOurPlan3: TOrbButtonD
    Left = 180
    Top = 170
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnOurPlan_back4: TOrbButtonD
    Left = 228
    Top = 166
    Width = 48
    Height = 48
    DefaultImage = 'BP_SlotBack.png'
  end
  object btnOurPlan4: TOrbButtonD
    Left = 232
    Top = 170
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnCancelPlan: TOrbButtonD
    Left = 284
    Top = 178
    Width = 24
    Height = 24
    DefaultImage = 'BP_CancelSmall.png'
  end
  object imgLandscape: TOrbImageD
    Left = 332
    Top = 40
    Width = 96
    Height = 56
  end
  object imgRegion_Weather: TOrbImageD
    Left = 436
    Top = 40
    Width = 32
    Height = 32
  end
  object imgEntrenchment: TOrbImageD
    Left = 476
    Top = 40
    Width = 32
    Height = 32
    Image = 'Entrenchment_level.png'
  end
  object lbRegion_Terrain_Shadow: TOrbLabelD
    Left = 333
    Top = 101
    Width = 196
    Height = 16
    FontId = '0'
    FontColor = 0|0|0|255
    Alignment = taCenter
  end
  object lbRegion_Terrain: TOrbLabelD
    Left = 332
    Top = 100
    Width = 196
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
    Alignment = taCenter
  end
  object lbHelpText: TOrbLabelD
    Left = 320
    Top = 130
    Width = 220
    Height = 150
    FontId = '0'
    FontColor = 236|226|200|255
    AdvText = True
    MultiLines = True
  end
  object lbEnmPlanText: TOrbLabelD
    Left = 580
    Top = 40
    Width = 260
    Height = 32
    FontId = '0'
    FontColor = 236|226|200|255
    AdvText = True
    MultiLines = True
  end
  object btnEnmDeploy_back0: TOrbButtonD
    Left = 580
    Top = 76
    Width = 48
    Height = 48
    DefaultImage = 'BP_SlotBack.png'
  end
  object btnEnmDeploy0: TOrbButtonD
    Left = 584
    Top = 80
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnEnmPlan_back0: TOrbButtonD
    Left = 580
    Top = 166
    Width = 48
    Height = 48
    DefaultImage = 'BP_SlotBack.png'
  end
  object btnEnmPlan0: TOrbButtonD
    Left = 584
    Top = 170
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnEnmPlan_back1: TOrbButtonD
    Left = 632
    Top = 166
    Width = 48
    Height = 48
    DefaultImage = 'BP_SlotBack.png'
  end
  object btnEnmPlan1: TOrbButtonD
    Left = 636
    Top = 170
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnEnmPlan_back2: TOrbButtonD
    Left = 684
    Top = 166
    Width = 48
    Height = 48
    DefaultImage = 'BP_SlotBack.png'
  end
  object btnEnmPlan2: TOrbButtonD
    Left = 688
    Top = 170
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnEnmPlan_back3: TOrbButtonD
    Left = 736
    Top = 166
    Width = 48
    Height = 48
    DefaultImage = 'BP_SlotBack.png'
  end
  object btnEnmPlan3: TOrbButtonD
    Left = 740
    Top = 170
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object btnEnmPlan_back4: TOrbButtonD
    Left = 788
    Top = 166
    Width = 48
    Height = 48
    DefaultImage = 'BP_SlotBack.png'
  end
  object btnEnmPlan4: TOrbButtonD
    Left = 792
    Top = 170
    Width = 40
    Height = 40
    LevelOffset = 1
  end
  object lbOwnAnalysis: TOrbLabelD
    Left = 20
    Top = 290
    Width = 400
    Height = 140
    FontId = '0'
    FontColor = 236|226|200|255
    AdvText = True
    MultiLines = True
  end
  object lbEnmAnalysis: TOrbLabelD
    Left = 440
    Top = 290
    Width = 400
    Height = 140
    FontId = '0'
    FontColor = 236|226|200|255
    AdvText = True
    MultiLines = True
  end
  object imgLeftPortrait: TOrbImageD
    Left = 20
    Top = 440
    Width = 64
    Height = 80
  end
  object imgLeftLeader0: TOrbImageD
    Left = 96
    Top = 460
    Width = 40
    Height = 50
  end
  object imgLeftLeader1: TOrbImageD
    Left = 140
    Top = 460
    Width = 40
    Height = 50
  end
  object imgLeftLeader2: TOrbImageD
    Left = 184
    Top = 460
    Width = 40
    Height = 50
  end
  object imgLeftLeader3: TOrbImageD
    Left = 228
    Top = 460
    Width = 40
    Height = 50
  end
  object imgRightPortrait: TOrbImageD
    Left = 776
    Top = 440
    Width = 64
    Height = 80
  end
  object imgRightLeader0: TOrbImageD
    Left = 724
    Top = 460
    Width = 40
    Height = 50
  end
  object imgRightLeader1: TOrbImageD
    Left = 680
    Top = 460
    Width = 40
    Height = 50
  end
  object imgRightLeader2: TOrbImageD
    Left = 636
    Top = 460
    Width = 40
    Height = 50
  end
  object imgRightLeader3: TOrbImageD
    Left = 592
    Top = 460
    Width = 40
    Height = 50
  end
  object btnHelper: TOrbButtonD
    Left = 300
    Top = 520
    Width = 80
    Height = 28
    DefaultImage = 'BP_Helper.png'
  end
  object btnCancelSelection: TOrbButtonD
    Left = 390
    Top = 520
    Width = 80
    Height = 28
    DefaultImage = 'BP_CancelSel.png'
  end
  object btnCommitSelection: TOrbButtonD
    Left = 480
    Top = 520
    Width = 80
    Height = 28
    DefaultImage = 'BP_Commit.png'
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'BP_Back.png'
    GameState = stGUIBattlePlanner
    Layer = 150
    uid = 52001
    za_storageval1 = BP_Weather_Fair.png|BP_Weather_Mud.png|BP_Weather_Snow.png|BP_Weather_Frozen.png|BP_Weather_Blizzard.png
  end
end
