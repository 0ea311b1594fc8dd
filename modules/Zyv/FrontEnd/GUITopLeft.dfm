// The top left bar: the faction's banner (a click brings the map to the
// capital), the four mode buttons, and the national indicators in two
// rows, each an icon and its value, then the generic resources 1 to 4.
// Storage values 1 to 3: the transport labels' colours, from an empty pool
// to a full one.
object GUITopLeft: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUITopLeft'
  ClientHeight = 64
  ClientWidth = 600
  object btn_Flag: TOrbButtonD
    Left = 4
    Top = 4
    Width = 56
    Height = 56
    DefaultImage = 'left_bannerKSH.png'
  end
  object btn_act_ToProduction: TOrbButtonD
    Left = 64
    Top = 4
    Width = 24
    Height = 24
    DefaultImage = 'ModeBuild.png'
  end
  object btn_act_ToDecision: TOrbButtonD
    Left = 90
    Top = 4
    Width = 24
    Height = 24
    DefaultImage = 'ModeDecision.png'
  end
  object btn_act_ToDiplomacy: TOrbButtonD
    Left = 64
    Top = 34
    Width = 24
    Height = 24
    DefaultImage = 'ModeDiplomacy.png'
  end
  object btn_act_ToLedger: TOrbButtonD
    Left = 90
    Top = 34
    Width = 24
    Height = 24
    DefaultImage = 'ModeLedger.png'
  end
  object btn_Morale: TOrbButtonD
    Left = 122
    Top = 8
    Width = 18
    Height = 18
    DefaultImage = 'IndMorale.png'
  end
  object lb_Morale: TOrbLabelD
    Left = 142
    Top = 9
    Width = 38
    Height = 18
    FontId = '0'
    FontColor = 240|228|200|255
  end
  object btn_VP: TOrbButtonD
    Left = 182
    Top = 8
    Width = 18
    Height = 18
    DefaultImage = 'IndVP.png'
  end
  object lb_VP: TOrbLabelD
    Left = 202
    Top = 9
    Width = 38
    Height = 18
    FontId = '0'
    FontColor = 240|228|200|255
  end
  object btn_Money: TOrbButtonD
    Left = 242
    Top = 8
    Width = 18
    Height = 18
    DefaultImage = 'IndMoney.png'
  end
  object lb_Money: TOrbLabelD
    Left = 262
    Top = 9
    Width = 38
    Height = 18
    FontId = '0'
    FontColor = 240|228|200|255
  end
  object btn_Conscript: TOrbButtonD
    Left = 302
    Top = 8
    Width = 18
    Height = 18
    DefaultImage = 'IndConscript.png'
  end
  object lb_Conscript: TOrbLabelD
    Left = 322
    Top = 9
    Width = 38
    Height = 18
    FontId = '0'
    FontColor = 240|228|200|255
  end
  object btn_WSU: TOrbButtonD
    Left = 362
    Top = 8
    Width = 18
    Height = 18
    DefaultImage = 'IndWSU.png'
  end
  object lb_WSU: TOrbLabelD
    Left = 382
    Top = 9
    Width = 38
    Height = 18
    FontId = '0'
    FontColor = 240|228|200|255
  end
  object btn_Rail: TOrbButtonD
    Left = 422
    Top = 8
    Width = 18
    Height = 18
    DefaultImage = 'IndRail.png'
  end
  object lb_Rail: TOrbLabelD
    Left = 442
    Top = 9
    Width = 38
    Height = 18
    FontId = '0'
    FontColor = 240|228|200|255
  end
  object btn_River: TOrbButtonD
    Left = 482
    Top = 8
    Width = 18
    Height = 18
    DefaultImage = 'IndRiver.png'
  end
  object lb_River: TOrbLabelD
    Left = 502
    Top = 9
    Width = 38
    Height = 18
    FontId = '0'
    FontColor = 240|228|200|255
  end
  object btn_FE: TOrbButtonD
    Left = 542
    Top = 8
    Width = 18
    Height = 18
    DefaultImage = 'IndFE.png'
  end
  object lb_FE: TOrbLabelD
    Left = 562
    Top = 9
    Width = 38
    Height = 18
    FontId = '0'
    FontColor = 240|228|200|255
  end
  object btn_EP: TOrbButtonD
    Left = 122
    Top = 36
    Width = 18
    Height = 18
    DefaultImage = 'IndEP.png'
  end
  object lb_EP: TOrbLabelD
    Left = 142
    Top = 37
    Width = 38
    Height = 18
    FontId = '0'
    FontColor = 240|228|200|255
  end
  object btn_Goods: TOrbButtonD
    Left = 182
    Top = 36
    Width = 18
    Height = 18
    DefaultImage = 'IndGoods.png'
  end
  object lb_Goods: TOrbLabelD
    Left = 202
    Top = 37
    Width = 38
    Height = 18
    FontId = '0'
    FontColor = 240|228|200|255
  end
  object btn_Ammos: TOrbButtonD
    Left = 242
    Top = 36
    Width = 18
    Height = 18
    DefaultImage = 'IndAmmos.png'
  end
  object lb_Ammos: TOrbLabelD
    Left = 262
    Top = 37
    Width = 38
    Height = 18
    FontId = '0'
    FontColor = 240|228|200|255
  end
  object btnResGen1: TOrbButtonD
    Left = 302
    Top = 36
    Width = 18
    Height = 18
    DefaultImage = 'IndResGen1.png'
  end
  object lbResGen1: TOrbLabelD
    Left = 322
    Top = 37
    Width = 38
    Height = 18
    FontId = '0'
    FontColor = 240|228|200|255
  end
  object btnResGen2: TOrbButtonD
    Left = 362
    Top = 36
    Width = 18
    Height = 18
    DefaultImage = 'IndResGen2.png'
  end
  object lbResGen2: TOrbLabelD
    Left = 382
    Top = 37
    Width = 38
    Height = 18
    FontId = '0'
    FontColor = 240|228|200|255
  end
  object btnResGen3: TOrbButtonD
    Left = 422
    Top = 36
    Width = 18
    Height = 18
    DefaultImage = 'IndResGen3.png'
  end
  object lbResGen3: TOrbLabelD
    Left = 442
    Top = 37
    Width = 38
    Height = 18
    FontId = '0'
    FontColor = 240|228|200|255
  end
  object btnResGen4: TOrbButtonD
    Left = 482
    Top = 36
    Width = 18
    Height = 18
    DefaultImage = 'IndResGen4.png'
  end
  object lbResGen4: TOrbLabelD
    Left = 502
    Top = 37
    Width = 38
    Height = 18
    FontId = '0'
    FontColor = 240|228|200|255
  end
  object FormData: TOrbDxFormDataD
    BackImage = 'TopLeftBar.png'
    GameState = stGUITopLeft
    OrbAnchors = aaTopLeft
    Layer = 170
    uid = 50110
    za_storageval1 = 230|90|70|255
    zb_storageval2 = 235|200|90|255
    zc_storageval3 = 140|220|120|255
  end
end
