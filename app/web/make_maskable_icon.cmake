# cmake -DDRAWING=numhop.svg -DOUTPUT=icon-maskable.svg -P make_maskable_icon.cmake
# Writes the maskable icon's drawing: the game's drawing on the page's background, small
# enough that its rounded square stays inside the central circle of 80 % that every launcher's
# mask keeps. The drawing goes in whole, as a nested <svg>, rather than by <image>, which
# rsvg-convert would rasterise at the drawing's own 48 pixels and then stretch.
set(BACKGROUND "#1C2133")
# Of the icon's side: the drawing's square with its rounded corners reaches 0.617 of its
# side from the centre, so 64 % keeps it within the safe circle's radius of 40 %.
set(SCALE 64)
math(EXPR OFFSET "(100 - ${SCALE}) / 2")

file(READ ${DRAWING} drawing)
string(REGEX MATCH "<svg[^>]*>" opening "${drawing}")
string(REGEX MATCH "viewBox=\"[^\"]*\"" view_box "${opening}")
string(FIND "${drawing}" "${opening}" begin)
string(LENGTH "${opening}" opening_length)
math(EXPR begin "${begin} + ${opening_length}")
string(FIND "${drawing}" "</svg>" end REVERSE)
math(EXPR length "${end} - ${begin}")
string(SUBSTRING "${drawing}" ${begin} ${length} inside)

file(WRITE ${OUTPUT}
  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">\n"
  "<rect width=\"100\" height=\"100\" fill=\"${BACKGROUND}\"/>\n"
  "<svg x=\"${OFFSET}\" y=\"${OFFSET}\" width=\"${SCALE}\" height=\"${SCALE}\" ${view_box}>"
  "${inside}</svg>\n</svg>\n")
