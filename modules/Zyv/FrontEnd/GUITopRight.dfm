// The top right bar: the turn's date along the top and the time of day
// below it, each over its shadow, and the buttons that end the turn,
// save the orders and return to the main menu.
object GUITopRight: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUITopRight'
  ClientHeight = 64
  ClientWidth = 250
  object lb_DateShadow: TOrbLabelD
    Left = 11
    Top = 5
    Width = 232
    Height = 20
    FontId = '3'
    FontColor = 20|14|8|255
  end
  object lb_Date: TOrbLabelD
    Left = 10
    Top = 4
    Width = 232
    Height = 20
    FontId = '3'
    FontColor = 250|236|196|255
  end
  object lbClocktimeShadow: TOrbLabelD
    Left = 11
    Top = 41
    Width = 60
    Height = 16
    FontId = '0'
    FontColor = 20|14|8|255
  end
  object lbClocktime: TOrbLabelD
    Left = 10
    Top = 40
    Width = 60
    Height = 16
    FontId = '0'
    FontColor = 220|210|180|255
  end
  object btn_act_EndTurn: TOrbButtonD
    Left = 142
    Top = 28
    Width = 32
    Height = 32
    DefaultImage = 'TR_EndTurn.png'
    OverImage = 'TR_EndTurnOver.png'
  end
  object btn_act_SaveTurn: TOrbButtonD
    Left = 178
    Top = 28
    Width = 32
    Height = 32
    DefaultImage = 'TR_Save.png'
    OverImage = 'TR_SaveOver.png'
  end
  object btn_act_MainMenu: TOrbButtonD
    Left = 214
    Top = 28
    Width = 32
    Height = 32
    DefaultImage = 'TR_Menu.png'
    OverImage = 'TR_MenuOver.png'
  end
  object FormData: TOrbDxFormDataD
    BackImage = 'TopRightBar.png'
    GameState = stGUITopRight
    OrbAnchors = aaTopRight
    Layer = 170
    uid = 50111
  end
end
