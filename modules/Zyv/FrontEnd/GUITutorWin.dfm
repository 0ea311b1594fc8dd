// The tutorial window: a page's title and text, the buttons to the page
// before and after, four arrows that move the window to a side of the
// screen (each arrow's data-set index, negative so that it binds no slot,
// is the place it moves to: 2 top, 4 right, 6 bottom, 8 left) and the
// page's extra picture, which the window places on the screen.
object GUITutorWin: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUITutorWin'
  ClientHeight = 160
  ClientWidth = 360
  object lbTitle: TOrbLabelD
    Left = 14
    Top = 10
    Width = 300
    Height = 20
    FontId = '1'
    FontColor = 250|236|196|255
    Shadow = True
  end
  object lbText: TOrbLabelD
    Left = 14
    Top = 36
    Width = 332
    Height = 86
    FontId = '0'
    FontColor = 236|226|200|255
    MultiLines = True
    AdvText = True
  end
  object btnLeft: TOrbButtonD
    Left = 14
    Top = 128
    Width = 24
    Height = 24
    DefaultImage = 'TutorPrev.png'
    DisaImage = 'TutorPrevDis.png'
  end
  object btnRight: TOrbButtonD
    Left = 322
    Top = 128
    Width = 24
    Height = 24
    DefaultImage = 'TutorNext.png'
    DisaImage = 'TutorNextDis.png'
  end
  object btnArrowTop: TOrbButtonD
    Left = 170
    Top = 2
    Width = 20
    Height = 20
    DataSetIdx = -2
    DefaultImage = 'TutorArrowTop.png'
  end
  object btnArrowRight: TOrbButtonD
    Left = 338
    Top = 70
    Width = 20
    Height = 20
    DataSetIdx = -4
    DefaultImage = 'TutorArrowRight.png'
  end
  object btnArrowBottom: TOrbButtonD
    Left = 170
    Top = 138
    Width = 20
    Height = 20
    DataSetIdx = -6
    DefaultImage = 'TutorArrowBottom.png'
  end
  object btnArrowLeft: TOrbButtonD
    Left = 2
    Top = 70
    Width = 20
    Height = 20
    DataSetIdx = -8
    DefaultImage = 'TutorArrowLeft.png'
  end
  object btnExtraImage: TOrbButtonD
    Left = 0
    Top = 0
    Width = 48
    Height = 48
  end
  object FormData: TOrbDxFormDataD
    BackImage = 'GUITutorBack.png'
    GameState = stTutorWin
    Layer = 180
    uid = 51266
  end
end
