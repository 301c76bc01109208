"""Art of the interaction kit's demo: the items slider's panels and pictures (assets/art/kit/)."""


def files():
    return {}
