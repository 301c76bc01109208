"""Writes a JSON file without the whitespace between its tokens (strings kept byte for byte).
   pack-json.py FROM  > TO"""
import re
import sys

TOKEN = re.compile(r'("(?:[^"\\]|\\.)*")|\s+')
with open(sys.argv[1], encoding="utf-8") as f:
    sys.stdout.write(TOKEN.sub(lambda m: m.group(1) or "", f.read()))
