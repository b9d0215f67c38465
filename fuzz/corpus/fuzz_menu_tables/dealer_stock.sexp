(dealer (id 0) (offer 1189 0) (offer -1 2) (offer 7 -5))
(dealer (id 3) (offer 4 1) (offer 5) (offer 6 2) (offer 8 3) (offer 9 9))
(dealer (id 2147483648) (offer 1 1))
(dealer (id 65536) (offer 2 2))
