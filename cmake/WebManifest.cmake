# Writes SITE/files.json: the byte size of each file the page downloads before the game starts,
# so its loading bar shows the share that has come.
set(entries "")
foreach(name jamboree.js jamboree.wasm jamboree.data)
  file(SIZE ${SITE}/${name} size)
  list(APPEND entries "\"${name}\": ${size}")
endforeach()
list(JOIN entries ", " body)
file(WRITE ${SITE}/files.json "{${body}}\n")
