# The usage and the argument check of the scripts, sourced by them:
#
#   . "$(dirname "$0")/lib/usage.bash"
#   take_no_arguments NAME USAGE "$@"    # a script that takes no arguments
#   print_usage NAME USAGE               # one that reads its own
#
# NAME is the script's name for its messages, USAGE the text of --help.

# Prints USAGE on standard output, or ends the script with status 1 and one
# line that says why it cannot.
print_usage() {
  local err
  if ! err=$({ printf '%s' "$2" >&3; } 2>&1); then
    echo "$1: cannot write the usage: ${err##*: }" >&2
    exit 1
  fi
} 3>&1

# --help or -h, wherever it stands, prints USAGE and ends the script with
# status 0; any other argument ends it with one line that names the first of
# them and status 2. Either way before the script has done anything.
take_no_arguments() {
  local name=$1 usage=$2 arg
  shift 2
  for arg in "$@"; do
    case $arg in
      -h | --help)
        print_usage "$name" "$usage"
        exit 0
        ;;
    esac
  done
  [ $# -gt 0 ] || return 0
  case $1 in
    -?*) echo "$name: unknown option $1 (see --help)" >&2 ;;
    *) echo "$name: unexpected argument '$1' (see --help)" >&2 ;;
  esac
  exit 2
}
