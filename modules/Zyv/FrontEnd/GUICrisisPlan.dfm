// The crisis plan: the title with the stake, the crisis's four values,
// eight places of the agenda row, the six slots of the plan, the six
// strategy buttons and Validate.
object GUICrisisPlan: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUICrisisPlan'
  ClientHeight = 400
  ClientWidth = 560
  object lbTitle: TOrbLabelD
    Left = 20
    Top = 8
    Width = 520
    Height = 20
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object lbStake: TOrbLabelD
    Left = 20
    Top = 32
    Width = 520
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgPrestigeStash: TOrbImageD
    Left = 20
    Top = 58
    Width = 32
    Height = 32
    Image = 'CrisisPrestigeStash.png'
  end
  object lbPrestigeStash: TOrbLabelD
    Left = 58
    Top = 66
    Width = 80
    Height = 18
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object imgJustCause: TOrbImageD
    Left = 150
    Top = 58
    Width = 32
    Height = 32
    Image = 'CrisisJustCause.png'
  end
  object lbJustCause: TOrbLabelD
    Left = 188
    Top = 66
    Width = 80
    Height = 18
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object imgIntensity: TOrbImageD
    Left = 280
    Top = 58
    Width = 32
    Height = 32
    Image = 'CrisisIntensity.png'
  end
  object lbIntensity: TOrbLabelD
    Left = 318
    Top = 66
    Width = 80
    Height = 18
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object imgStartDominance: TOrbImageD
    Left = 410
    Top = 58
    Width = 32
    Height = 32
    Image = 'CrisisStartDominance.png'
  end
  object lbStartDominance: TOrbLabelD
    Left = 448
    Top = 66
    Width = 80
    Height = 18
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object imgAgenda1: TOrbImageD
    Left = 20
    Top = 104
    Width = 48
    Height = 64
  end
  object imgAgenda2: TOrbImageD
    Left = 80
    Top = 104
    Width = 48
    Height = 64
  end
  object imgAgenda3: TOrbImageD
    Left = 140
    Top = 104
    Width = 48
    Height = 64
  end
  object imgAgenda4: TOrbImageD
    Left = 200
    Top = 104
    Width = 48
    Height = 64
  end
  object imgAgenda5: TOrbImageD
    Left = 260
    Top = 104
    Width = 48
    Height = 64
  end
  object imgAgenda6: TOrbImageD
    Left = 320
    Top = 104
    Width = 48
    Height = 64
  end
  object imgAgenda7: TOrbImageD
    Left = 380
    Top = 104
    Width = 48
    Height = 64
  end
  object imgAgenda8: TOrbImageD
    Left = 440
    Top = 104
    Width = 48
    Height = 64
  end
  object btnSlot1: TOrbButtonD
    Left = 20
    Top = 196
    Width = 48
    Height = 64
  end
  object btnSlot2: TOrbButtonD
    Left = 80
    Top = 196
    Width = 48
    Height = 64
  end
  object btnSlot3: TOrbButtonD
    Left = 140
    Top = 196
    Width = 48
    Height = 64
  end
  object btnSlot4: TOrbButtonD
    Left = 200
    Top = 196
    Width = 48
    Height = 64
  end
  object btnSlot5: TOrbButtonD
    Left = 260
    Top = 196
    Width = 48
    Height = 64
  end
  object btnSlot6: TOrbButtonD
    Left = 320
    Top = 196
    Width = 48
    Height = 64
  end
  object btnStrat1: TOrbButtonD
    Left = 20
    Top = 284
    Width = 76
    Height = 28
    DefaultImage = 'CrisisStrat1.png'
  end
  object btnStrat2: TOrbButtonD
    Left = 104
    Top = 284
    Width = 76
    Height = 28
    DefaultImage = 'CrisisStrat2.png'
  end
  object btnStrat3: TOrbButtonD
    Left = 188
    Top = 284
    Width = 76
    Height = 28
    DefaultImage = 'CrisisStrat3.png'
  end
  object btnStrat4: TOrbButtonD
    Left = 272
    Top = 284
    Width = 76
    Height = 28
    DefaultImage = 'CrisisStrat4.png'
  end
  object btnStrat5: TOrbButtonD
    Left = 356
    Top = 284
    Width = 76
    Height = 28
    DefaultImage = 'CrisisStrat5.png'
  end
  object btnStrat6: TOrbButtonD
    Left = 440
    Top = 284
    Width = 76
    Height = 28
    DefaultImage = 'CrisisStrat6.png'
  end
  object btValidate: TOrbButtonD
    Left = 380
    Top = 340
    Width = 160
    Height = 32
    DefaultImage = 'CrisisValidate.png'
    Caption = ''
    FontId = '0'
    FontColor = 0|0|0|255
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'GUICrisisPlanBack.png'
    GameState = stCrisisPlan
    Layer = 175
    uid = 52113
  end
end
