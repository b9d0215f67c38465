(row (id 1) (name "Cannon \"A\"") (weight 1.25) (flags 0x10) (tags a b c))
(row (id 2) (name "line
break") (price -42))
