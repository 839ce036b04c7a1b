#!/usr/bin/env bash
# Speaks the wave files of the spoken amount due into a folder (the build
# passes MEDIA/ next to the program) with espeak-ng's Mandarin voice "cmn":
# "tc.wav" and "qf.wav", the greeting and "please pay", then one file per
# character of the amount words, named by the character. The words are given
# in pinyin with tone numbers to the voice's pinyin variant, as the packaged
# Mandarin dictionary does not read these characters itself.
# Never fails the build: without espeak-ng, or for a file that cannot be
# spoken, the program plays its own short tone in the file's place. The stamp
# file is written only when every file was spoken, so a later build tries again.
set -u
out="${1:?usage: make_media_sounds.sh MEDIA_FOLDER}"
mkdir -p "$out"
stamp="$out/.generated"
rm -f "$stamp"
if ! command -v espeak-ng >/dev/null 2>&1; then
  echo "media: espeak-ng is not installed; the spoken amount plays tones instead"
  exit 0
fi
complete=1
speak() {
  local file="$out/$1.wav"
  if espeak-ng -v cmn-latn-pinyin -s 150 -b 1 -w "$file.tmp" "$2" >/dev/null 2>&1 && [ -s "$file.tmp" ]; then
    mv -f "$file.tmp" "$file"
  else
    rm -f "$file.tmp"
    echo "media: could not speak $1.wav"
    complete=0
  fi
}
speak tc "nin2 hao3"
speak qf "qing3 fu4"
while read -r character pinyin; do
  speak "$character" "$pinyin"
done <<'WORDS'
零 ling2
壹 yi1
贰 er4
叁 san1
肆 si4
伍 wu3
陆 liu4
柒 qi1
捌 ba1
玖 jiu3
拾 shi2
佰 bai3
仟 qian1
万 wan4
亿 yi4
元 yuan2
角 jiao3
分 fen1
整 zheng3
负 fu4
WORDS
if [ "$complete" = 1 ]; then
  touch "$stamp"
fi
exit 0
