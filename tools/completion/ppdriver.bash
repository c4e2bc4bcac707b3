# bash completion for ppdriver: subcommands, their options, the operator
# interfaces of --ui and the files each place takes.
_ppdriver() {
  local cur prev words cword
  if declare -F _init_completion >/dev/null; then
    _init_completion -n : || return
  else
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}
    words=("${COMP_WORDS[@]}")
    cword=$COMP_CWORD
  fi

  local command="" i
  for ((i = 1; i < cword; i++)); do
    case ${words[i]} in
      run | dump | sheet | help) command=${words[i]}; break ;;
      tables)
        command=tables
        local j
        for ((j = i + 1; j < cword; j++)); do
          case ${words[j]} in build | dump) command="tables ${words[j]}"; break ;; esac
        done
        break
        ;;
    esac
  done

  # Files of one kind: FILTER is a glob such as '*.json'; folders are offered too.
  _ppdriver_files() {
    local IFS=$'\n'
    COMPREPLY=($(compgen -d -- "$cur") $(compgen -f -X "!$1" -- "$cur"))
    compopt -o filenames 2>/dev/null
  }

  case $prev in
    --ui)
      if [[ $cur == script:* ]]; then
        local IFS=$'\n' file=${cur#script:}
        COMPREPLY=($(compgen -f -- "$file"))
        # Where ":" breaks words, bash replaces only what follows it.
        [[ $COMP_WORDBREAKS == *:* ]] || COMPREPLY=("${COMPREPLY[@]/#/script:}")
        compopt -o filenames 2>/dev/null
      else
        COMPREPLY=($(compgen -W 'auto headless tty gui script:' -- "$cur"))
        [[ ${COMPREPLY[0]} == script: ]] && compopt -o nospace 2>/dev/null
      fi
      return
      ;;
    --output-folder)
      local IFS=$'\n'
      COMPREPLY=($(compgen -d -- "$cur"))
      compopt -o filenames 2>/dev/null
      return
      ;;
    --job) _ppdriver_files '*.json'; return ;;
    -o | --output) _ppdriver_files '*'; return ;;
  esac

  local options
  case $command in
    "") options='-h --help --version'
        [[ $cur != -* ]] && { COMPREPLY=($(compgen -W 'run tables dump sheet help' -- "$cur")); return; } ;;
    help) options='-h --help'
          [[ $cur != -* ]] && { COMPREPLY=($(compgen -W 'run tables dump sheet' -- "$cur")); return; } ;;
    run) options='-h --help --ui --output-folder --json --sheet --all-warnings' ;;
    dump) options='-h --help --json' ;;
    sheet) options='-h --help --job -o --output' ;;
    tables) options='-h --help'
            [[ $cur != -* ]] && { COMPREPLY=($(compgen -W 'build dump' -- "$cur")); return; } ;;
    "tables build") options='-h --help -o --output' ;;
    "tables dump") options='-h --help --json' ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    return
  fi
  case $command in
    run) _ppdriver_files '*.json' ;;
    "tables build") _ppdriver_files '*.json' ;;
    dump | sheet) _ppdriver_files '*.[Pp][Rr][Gg]' ;;
    *) _ppdriver_files '*' ;;
  esac
}
complete -F _ppdriver ppdriver
