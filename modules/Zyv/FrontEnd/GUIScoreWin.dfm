// The score window: the event's title, text and picture, the player's
// prestige and rank, the flags of the three best factions, one picture
// and rank per game area, and the first ruler's portrait.
object GUIScoreWin: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIScoreWin'
  ClientHeight = 400
  ClientWidth = 640
  object lbScoreWinTitle: TOrbLabelD
    Left = 20
    Top = 14
    Width = 600
    Height = 20
    FontId = '1'
    FontColor = 250|236|196|255
    Shadow = True
  end
  object imgEvent: TOrbImageD
    Left = 20
    Top = 46
    Width = 200
    Height = 120
    Image = 'ScoreEvent.png'
  end
  object lbGameDescriptionTitle: TOrbLabelD
    Left = 236
    Top = 46
    Width = 384
    Height = 120
    FontId = '0'
    FontColor = 236|226|200|255
    MultiLines = True
    AdvText = True
  end
  object imgPrestigeHitBox: TOrbImageD
    Left = 20
    Top = 180
    Width = 96
    Height = 32
    Image = 'ScorePrestige.png'
  end
  object lbPrestigeLabel: TOrbLabelD
    Left = 124
    Top = 188
    Width = 80
    Height = 18
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object lbRankTitle: TOrbLabelD
    Left = 236
    Top = 188
    Width = 200
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object btRank1: TOrbButtonD
    Left = 440
    Top = 180
    Width = 48
    Height = 32
  end
  object btRank2: TOrbButtonD
    Left = 500
    Top = 180
    Width = 48
    Height = 32
  end
  object btRank3: TOrbButtonD
    Left = 560
    Top = 180
    Width = 48
    Height = 32
  end
  object imgColonial: TOrbImageD
    Left = 20
    Top = 236
    Width = 64
    Height = 64
  end
  object lbColonialTitle: TOrbLabelD
    Left = 20
    Top = 306
    Width = 64
    Height = 18
    Alignment = taCenter
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object imgCommerce: TOrbImageD
    Left = 100
    Top = 236
    Width = 64
    Height = 64
  end
  object lbCommerceTitle: TOrbLabelD
    Left = 100
    Top = 306
    Width = 64
    Height = 18
    Alignment = taCenter
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object imgSocial: TOrbImageD
    Left = 180
    Top = 236
    Width = 64
    Height = 64
  end
  object lbSocialTitle: TOrbLabelD
    Left = 180
    Top = 306
    Width = 64
    Height = 18
    Alignment = taCenter
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object imgMilitary: TOrbImageD
    Left = 260
    Top = 236
    Width = 64
    Height = 64
  end
  object lbMilitaryTitle: TOrbLabelD
    Left = 260
    Top = 306
    Width = 64
    Height = 18
    Alignment = taCenter
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object imgEconomy: TOrbImageD
    Left = 340
    Top = 236
    Width = 64
    Height = 64
  end
  object lbEconomyTitle: TOrbLabelD
    Left = 340
    Top = 306
    Width = 64
    Height = 18
    Alignment = taCenter
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object imgDiplomacy: TOrbImageD
    Left = 420
    Top = 236
    Width = 64
    Height = 64
  end
  object lbDiplomacyTitle: TOrbLabelD
    Left = 420
    Top = 306
    Width = 64
    Height = 18
    Alignment = taCenter
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object imgGeneral: TOrbImageD
    Left = 516
    Top = 236
    Width = 104
    Height = 140
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'GUIScoreBack.png'
    GameState = stScoreWin
    Layer = 175
    uid = 51267
  end
end
