(x "unterminated
