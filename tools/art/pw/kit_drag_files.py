"""Art of the interaction kit's demo: draggable items, targets and their indicators (assets/art/kit/)."""


def files():
    return {}
