; settings
(settings
  (video (width 1920) (height 1080) (scale 1.5) (mode "fullscreen"))
  (audio (volume 0.8) (muted false))
  (pad (dead-zone (vec2 0.1 0.2)))
  # note
  (name "café\t\\"))
