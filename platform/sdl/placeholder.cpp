// SDL backend sources land here.
