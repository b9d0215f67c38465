; Where the 4:3 menus' sprites go in a window wider than 4:3. Written by hand for this
; program; nothing here comes from the game disc.
;
; (group NAME RULE...) names rules for later screens to (use NAME); a group must come
; before the forms that use it. (screen NAME (states N...) [(shows ID...)] RULE...) gives
; the rules of front-end states; the first rule that matches a sprite wins, and sprites
; no rule matches stay in the 640 x 480 middle. Rules:
;   (sprite ID... [(in X0 Y0 X1 Y1)] KIND ...)     by image id (A-B for a range)
;   (size W H [(in X0 Y0 X1 Y1)] KIND ...)          by drawn size
;   (slots LO HI [(in X0 Y0 X1 Y1)] KIND ...)       by texture key
;   (region X0 Y0 X1 Y1 KIND ...)                    by where the sprite's centre is
;   (ticker-end X0 Y0 X1 Y1 KIND ...)                the ends of scrolling text
; KIND is centre, left, right, free, extend or blur. Each later screen adds its state here.

; The fight HUD's corner pieces. Pieces whose centre lies in the left or right quarter of
; the HUD frame follow the window edges by the HUD width setting; a screen using "hud" also
; grows its HUD about the corners by the HUD size setting.
(group hud
  (region 0 0 176 480 left)
  (region 464 0 640 480 right))

; The fight's states (battle, free play, test drive); the battle viewer draws as battle.
(screen fight
  (states 6 42 47)
  (use hud))

; The PC options drawn over a paused fight: everything stays in the middle.
(screen options-overlay
  (states 160))
