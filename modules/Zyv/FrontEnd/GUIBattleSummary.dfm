// The battle summary: the result and title across the top, each side's
// emblem, commander and posture at its edge, the landscape, the weather
// and the region's own picture in the middle, the plans chosen for the
// first round, the totals of hits and cohesion, and each side's order of
// battle in one rich-text label. The button at the top right switches to
// the advanced report, the one at the top left opens the battle log of the
// turn.
object GUIBattleSummary: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIBattleSummary'
  ClientHeight = 440
  ClientWidth = 720
  object lbTitle: TOrbLabelD
    Left = 80
    Top = 10
    Width = 560
    Height = 18
    FontId = '1'
    FontColor = 250|236|196|255
    Alignment = taCenter
  end
  object btnSwitch: TOrbButtonD
    Left = 652
    Top = 8
    Width = 60
    Height = 24
    DefaultImage = 'BtlSumToReport.png'
  end
  object btnBattleLog: TOrbButtonD
    Left = 12
    Top = 8
    Width = 60
    Height = 24
    DefaultImage = 'BtlSumToLog.png'
  end
  object imgLeftFlag: TOrbImageD
    Left = 12
    Top = 40
    Width = 48
    Height = 36
  end
  object imgLeftPortrait: TOrbImageD
    Left = 12
    Top = 84
    Width = 40
    Height = 48
  end
  object lbLeftLeaderName: TOrbLabelD
    Left = 12
    Top = 136
    Width = 200
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgLeftPosture: TOrbImageD
    Left = 60
    Top = 40
    Width = 32
    Height = 32
  end
  object imgLeftOOB: TOrbImageD
    Left = 100
    Top = 40
    Width = 40
    Height = 40
  end
  object imgRightFlag: TOrbImageD
    Left = 660
    Top = 40
    Width = 48
    Height = 36
  end
  object imgRightPortrait: TOrbImageD
    Left = 668
    Top = 84
    Width = 40
    Height = 48
  end
  object lbRightLeaderName: TOrbLabelD
    Left = 508
    Top = 136
    Width = 200
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
    Alignment = taRightJustify
  end
  object imgRightPosture: TOrbImageD
    Left = 628
    Top = 40
    Width = 32
    Height = 32
  end
  object imgRightOOB: TOrbImageD
    Left = 580
    Top = 40
    Width = 40
    Height = 40
  end
  object imgLandscape: TOrbImageD
    Left = 276
    Top = 40
    Width = 96
    Height = 56
  end
  object imgRegion_Weather: TOrbImageD
    Left = 380
    Top = 40
    Width = 24
    Height = 24
  end
  object lbRegion_Terrain_Shadow: TOrbLabelD
    Left = 277
    Top = 101
    Width = 168
    Height = 16
    FontId = '0'
    FontColor = 0|0|0|255
  end
  object lbRegion_Terrain: TOrbLabelD
    Left = 276
    Top = 100
    Width = 168
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgRegion: TOrbImageD
    Left = 260
    Top = 124
    Width = 200
    Height = 200
  end
  object lbTotalDone: TOrbLabelD
    Left = 12
    Top = 172
    Width = 120
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTotalHitsDone: TOrbLabelD
    Left = 136
    Top = 172
    Width = 60
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTotalCohDone: TOrbLabelD
    Left = 200
    Top = 172
    Width = 60
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTotalRec: TOrbLabelD
    Left = 12
    Top = 192
    Width = 120
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTotalHitsRec: TOrbLabelD
    Left = 136
    Top = 192
    Width = 60
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTotalCohRec: TOrbLabelD
    Left = 200
    Top = 192
    Width = 60
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbLeftTOE: TOrbLabelD
    Left = 12
    Top = 340
    Width = 340
    Height = 60
    FontId = '0'
    FontColor = 236|226|200|255
    MultiLines = True
    AdvText = True
  end
  object lbRightTOE: TOrbLabelD
    Left = 368
    Top = 340
    Width = 340
    Height = 60
    FontId = '0'
    FontColor = 236|226|200|255
    MultiLines = True
    AdvText = True
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'GUIBattleSummaryBack.png'
    GameState = stGUIBattleSummary
    Layer = 170
    uid = 52040
    zm_storageval13 = weather_fair.png|weather_mud.png|weather_snow.png|weather_frozen.png|weather_blizzard.png
  end
end
