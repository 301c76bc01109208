"""Art of the interaction kit's demo: the hint hand, the check mark and the progress bar (assets/art/kit/)."""


def files():
    return {}
