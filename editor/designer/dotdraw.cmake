# Drawing a page's dots as the sign shows them.
