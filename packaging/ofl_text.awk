# The text of the SIL Open Font License as the font's package keeps it: the body of the stand-alone
# "License: OFL-1.1" paragraph of its copyright file, one leading blank taken off and " ." read as an empty line.
/^License: OFL-1\.1$/ { inside = 1; next }
inside && /^ / { line = substr($0, 2); print (line == "." ? "" : line); found = 1; next }
inside { if (found) exit; inside = 0 }
