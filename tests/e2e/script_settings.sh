# Sourced by the script runners: "# setting: KEY VALUE" lines of a script give the game that
# setting, as the environment would (SWAMPJAW_KEY=VALUE).
export_script_settings() {
  local line key value
  while IFS= read -r line; do
    case "$line" in
      "# setting: "*)
        read -r key value <<< "${line#"# setting: "}"
        export "SWAMPJAW_${key^^}=$value" ;;
    esac
  done < "$1"
}
