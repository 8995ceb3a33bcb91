/* a comment
@inc.h:7:*/ $
