"""One generator module per station: <id>_files.py."""
