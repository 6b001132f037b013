# Names defined at the top of an anonymous namespace (or as file statics) in .cpp files, by
# folder: two files of one folder defining the same one clash in a unity batch.
FNR == 1 { depth = 0; na = 0; dir = FILENAME; sub(/\/[^\/]*$/, "", dir) }
{
  line = $0
  sub(/\/\/.*/, "", line)
  gsub(/"([^"\\]|\\.)*"/, "\"\"", line)
  gsub(/'([^'\\]|\\.)*'/, "''", line)
  if (line ~ /^namespace[ \t]*\{/) { anon[++na] = depth; depth++; next }
  top = (na > 0 && depth == anon[na] + 1) || (depth == 0 && line ~ /^static /)
  if (top && line ~ /^[A-Za-z_]/ && line !~ /^(using|return|typedef|template|namespace|static_assert|friend|public|private|protected)[ \t:<]/) {
    name = ""
    if (match(line, /^(struct|class|enum class|enum|union)[ \t]+[A-Za-z_][A-Za-z0-9_]*/)) {
      name = substr(line, RSTART, RLENGTH); sub(/.*[ \t]/, "", name)
    } else if (match(line, /[A-Za-z_][A-Za-z0-9_]*[ \t]*(\(|=|\[|\{|;)/)) {
      head = substr(line, 1, RSTART - 1)
      if (head ~ /[A-Za-z0-9_>*&][ \t*&]+$/ || head ~ /[*&]$/) {
        name = substr(line, RSTART, RLENGTH); sub(/[ \t]*[(=\[{;]$/, "", name)
      }
    }
    if (name != "" && name != "operator" && name != "main") {
      k = dir SUBSEP name
      if (!((k SUBSEP FILENAME) in seen)) { seen[k SUBSEP FILENAME] = 1; files[k] = files[k] " " FILENAME; count[k]++ }
    }
  }
  o = gsub(/\{/, "{", line); c = gsub(/\}/, "}", line)
  depth += o - c
  while (na > 0 && depth <= anon[na]) na--
}
END {
  for (k in count) if (count[k] > 1) {
    split(k, p, SUBSEP)
    print p[1] ": " p[2] " is file-local in" files[k] "; a unity batch compiles them together (rename one)"
  }
}
