(string str.10 "a" (used-by (data 0x20)))
(script bark_a (used-by (data 010)))